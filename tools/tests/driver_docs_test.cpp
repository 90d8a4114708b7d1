// What the driver says of itself, held to the code: the options and exit
// statuses that its manual page and its usage list are those it has.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "usage.h"

namespace {

using zv71::driver::kExitStatuses;
using zv71::driver::kOptions;
using zv71::driver::kUsage;

std::string ReadPage() {
    std::ifstream in(ZV71_KEYS_MAN_PAGE);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of a section's entries: each unindented line of the section that
// starts in bold ("*--sep=*_C_" names --sep=), up to the next section.
std::set<std::string> Entries(const std::string& page, const std::string& title) {
    std::set<std::string> names;
    std::istringstream lines(page);
    std::string line;
    bool inside = false;
    while (std::getline(lines, line)) {
        if (line.starts_with("# ")) {
            inside = line == "# " + title;
        } else if (inside && line.starts_with('*')) {
            names.insert(line.substr(1, line.find('*', 1) - 1));
        }
    }
    return names;
}

std::set<std::string> Options() { return {std::begin(kOptions), std::end(kOptions)}; }

std::set<std::string> Statuses() {
    std::set<std::string> statuses;
    for (const int status : kExitStatuses) statuses.insert(std::to_string(status));
    return statuses;
}

TEST(DriverDocs, ManualPageListsTheOptionsAndStatuses) {
    const std::string page = ReadPage();
    ASSERT_FALSE(page.empty()) << ZV71_KEYS_MAN_PAGE;
    EXPECT_EQ(Entries(page, "OPTIONS"), Options());
    EXPECT_EQ(Entries(page, "EXIT STATUS"), Statuses());
}

TEST(DriverDocs, UsageListsTheOptionsAndStatuses) {
    const std::string usage(kUsage);
    // The options' lines: "  --sep=C   the decimal separator...".
    std::set<std::string> options;
    const std::regex option(R"(\n  (--[a-z]+=?))");
    for (std::sregex_iterator it(usage.begin(), usage.end(), option), end; it != end; ++it) options.insert((*it)[1]);
    EXPECT_EQ(options, Options());
    // "Exit status: 0 done ...; 2 an unknown ...; 1 reading ...".
    const std::size_t from = usage.find("Exit status:");
    ASSERT_NE(from, std::string::npos);
    std::set<std::string> statuses;
    const std::regex status(R"((?:: |; |\n)([0-9]+) )");
    for (std::sregex_iterator it(usage.begin() + static_cast<std::ptrdiff_t>(from), usage.end(), status), end;
         it != end; ++it) {
        statuses.insert((*it)[1]);
    }
    EXPECT_EQ(statuses, Statuses());
}

}  // namespace
