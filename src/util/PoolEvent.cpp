/*
 * Defines the shared event: PoolObject raises it, and an enabled PoolSystem listens.
 */
#include "util/PoolEvent.h"

Event<engine::GameObject*> PoolEvent::RevertPool;
