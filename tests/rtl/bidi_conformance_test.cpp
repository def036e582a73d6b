// The order step against the conformance files that the Unicode Character Database ships for the bidirectional
// algorithm. Both give, for each case, the level of every character and the order in which they are seen; rules L3
// and L4 (marks after their letter, mirrored signs) are left out of both, as the files leave them out.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/strings.h"
#include "rtl/bidi.h"

namespace pellora {
namespace {

using RTL::BidiClass;

const std::string unicode_data = UNICODE_DATA_DIR;

std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> result;
    std::istringstream stream{std::string(text)};
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

std::vector<int> levels_of(std::string_view text) {
    std::vector<int> levels;
    for (const std::string& word : words(text)) levels.push_back(word == "x" ? RTL::no_level : std::stoi(word));
    return levels;
}

std::vector<std::size_t> order_of(std::string_view text) {
    std::vector<std::size_t> order;
    for (const std::string& word : words(text)) order.push_back(std::stoul(word));
    return order;
}

int auto_level(std::u32string_view text) {
    return RTL::paragraph_direction(text) == BidiClass::R ? 1 : 0;
}

/// Counts the cases and keeps the first few that fail, to be shown.
struct Tally {
    std::size_t cases = 0, failed = 0;
    std::vector<std::string> shown;

    void check(const std::u32string& text, int paragraph_level, const std::vector<int>& levels,
               const std::vector<std::size_t>& order, const std::string& what) {
        ++cases;
        const std::vector<int> resolved = RTL::resolve_levels(text, paragraph_level);
        const std::vector<std::size_t> seen = RTL::visual_order(resolved);
        if (resolved == levels && seen == order) return;
        ++failed;
        if (shown.size() < 20) {
            std::string line = what + " at level " + std::to_string(paragraph_level) + ": levels";
            for (const int level : resolved) line += level == RTL::no_level ? " x" : " " + std::to_string(level);
            line += ", order";
            for (const std::size_t at : seen) line += " " + std::to_string(at);
            shown.push_back(line);
        }
    }

    void expect_all_alike(std::size_t expected_cases) const {
        EXPECT_EQ(cases, expected_cases);
        EXPECT_EQ(failed, 0u) << failed << " of " << cases << " differ, such as\n" << join(shown, "\n");
        std::printf("%zu of %zu cases alike\n", cases - failed, cases);
    }
};

/// A character of each class. None of them is a bracket, as the class tests assume.
char32_t character_of(std::string_view name) {
    static const std::pair<std::string_view, char32_t> characters[] = {
        {"L", U'a'},        {"R", U'\u05D0'},   {"AL", U'\u0627'},  {"EN", U'1'},       {"ES", U'+'},
        {"ET", U'$'},       {"AN", U'\u0660'},  {"CS", U','},       {"NSM", U'\u0300'}, {"BN", U'\u00AD'},
        {"B", U'\u2029'},   {"S", U'\t'},       {"WS", U' '},       {"ON", U'!'},       {"LRE", U'\u202A'},
        {"RLE", U'\u202B'}, {"PDF", U'\u202C'}, {"LRO", U'\u202D'}, {"RLO", U'\u202E'}, {"LRI", U'\u2066'},
        {"RLI", U'\u2067'}, {"FSI", U'\u2068'}, {"PDI", U'\u2069'},
    };
    for (const auto& [class_name, c] : characters) {
        if (class_name == name) return c;
    }
    ADD_FAILURE() << "no class " << name;
    return U'a';
}

TEST(RightToLeft, OrdersEveryCaseOfTheUnicodeClassTests) {
    std::ifstream file(unicode_data + "/BidiTest.txt");
    ASSERT_TRUE(file) << "no " << unicode_data << "/BidiTest.txt: scripts/setup installs it";
    // For each case the directions of its paragraph: 1 as its first letter says (from the left when it has none),
    // 2 from the left, 4 from the right.
    std::vector<int> levels;
    std::vector<std::size_t> order;
    Tally tally;
    std::size_t number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        if (line.starts_with("@Levels:")) {
            levels = levels_of(line.substr(8));
        } else if (line.starts_with("@Reorder:")) {
            order = order_of(line.substr(9));
        } else if (!line.starts_with('@')) {
            const std::vector<std::string> fields = split(line, ";");
            ASSERT_EQ(fields.size(), 2u) << "line " << number;
            const std::string& input = fields[0];
            std::u32string text;
            for (const std::string& name : words(input)) text += character_of(name);
            const int set = std::stoi(fields[1], nullptr, 16);
            const std::string what = "line " + std::to_string(number) + " (" + input + ")";
            if (set & 1) tally.check(text, auto_level(text), levels, order, what);
            if (set & 2) tally.check(text, 0, levels, order, what);
            if (set & 4) tally.check(text, 1, levels, order, what);
        }
    }
    tally.expect_all_alike(770'241);
}

TEST(RightToLeft, OrdersEveryCaseOfTheUnicodeCharacterTests) {
    std::ifstream file(unicode_data + "/BidiCharacterTest.txt");
    ASSERT_TRUE(file) << "no " << unicode_data << "/BidiCharacterTest.txt: scripts/setup installs it";
    Tally tally;
    std::size_t number = 0;
    for (std::string line; std::getline(file, line);) {
        ++number;
        if (line.empty() || line.starts_with('#')) continue;
        // The code points; 0 from the left, 1 from the right, 2 as the first letter says; the paragraph's level; the
        // levels; the order.
        const std::vector<std::string> fields = split(line, ";");
        ASSERT_EQ(fields.size(), 5u) << "line " << number;
        std::u32string text;
        for (const std::string& code : words(fields[0])) text += char32_t(std::stoul(code, nullptr, 16));
        const int direction = std::stoi(fields[1]);
        const int paragraph_level = direction == 2 ? auto_level(text) : direction;
        EXPECT_EQ(paragraph_level, std::stoi(fields[2])) << "line " << number;
        tally.check(text, paragraph_level, levels_of(fields[3]), order_of(fields[4]), "line " + std::to_string(number));
    }
    tally.expect_all_alike(91'707);
}

}  // namespace
}  // namespace pellora
