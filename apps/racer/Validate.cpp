/*
 * Turns one LoadContent call into an exit code: the loader does the checking and fills the report,
 * and an empty result is what counts as failure here.
 */
#include "Validate.h"

#include <cstdio>

#include "content/ContentLoader.h"

int RunValidate(const std::filesystem::path& contentDir) {
    ContentReport report;
    std::optional<Content> content = LoadContent(contentDir, report);
    if (!content) {
        // The text goes through "%s", so a percent sign in it prints as itself.
        std::fprintf(stderr, "%s", report.Text().c_str());
        std::fprintf(stderr, "%s: %zu issue(s)\n", contentDir.string().c_str(), report.Issues().size());
        return 2;
    }
    std::printf("%s: content is sound: %zu levels, %zu vehicles, %zu terrains, %zu characters\n",
                contentDir.string().c_str(), content->levels.size(), content->vehicles.size(), content->terrains.size(),
                content->characters.size());
    return 0;
}
