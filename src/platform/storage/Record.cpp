/*
 * Builds the error text and element paths for RecordReader's templates, whose operator() and
 * ReadElement cut the path back after each read.
 */
#include "platform/storage/Record.h"

namespace engine::detail {

void RecordReader::Fail(std::string_view expected, const JsonValue& found) {
    error = path;
    error += ": expected ";
    error += expected;
    error += ", found ";
    error += found.Describe();
}

void RecordReader::FailInteger(std::size_t bytes, bool isSigned, const JsonValue& found) {
    // A 4-byte field gives "a 32-bit integer" or "an unsigned 32-bit integer".
    const std::string bits = std::to_string(bytes * 8);
    Fail(isSigned ? "a " + bits + "-bit integer" : "an unsigned " + bits + "-bit integer", found);
}

void RecordReader::EnterIndex(std::size_t index) {
    path += '[';
    path += std::to_string(index);
    path += ']';
}

}  // namespace engine::detail
