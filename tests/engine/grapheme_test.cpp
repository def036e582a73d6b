// Clusters against the conformance file that the Unicode Character Database ships for grapheme cluster breaks: each
// case a text with a break or none marked between every two of its codes.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/text/graphemes.h"

namespace pellora {
namespace {

using namespace engine;

TEST(Graphemes, BreakWhereUnicodesOwnTestsBreak) {
    std::ifstream file(std::string(UNICODE_DATA_DIR) + "/auxiliary/GraphemeBreakTest.txt");
    ASSERT_TRUE(file) << "the unicode-data package is installed";
    int cases = 0, failed = 0;
    for (std::string line; std::getline(file, line);) {
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::u32string text;
        // The boundaries that the file gives, after the start.
        std::vector<int> boundaries;
        for (std::string word; words >> word;) {
            if (word == "\u00F7") {
                if (!text.empty()) boundaries.push_back(static_cast<int>(text.size()));
            } else if (word != "\u00D7") {
                text += static_cast<char32_t>(std::stoul(word, nullptr, 16));
            }
        }
        if (text.empty()) continue;
        ++cases;
        // Each position asked alone, and the clusters stepped through forwards and backwards.
        std::vector<int> asked, forwards, backwards;
        for (int at = 1; at <= static_cast<int>(text.size()); ++at) {
            if (is_grapheme_boundary(text, at)) asked.push_back(at);
        }
        for (int at = 0; at < static_cast<int>(text.size());) forwards.push_back(at = next_grapheme(text, at));
        for (int at = static_cast<int>(text.size()); at > 0; at = previous_grapheme(text, at)) {
            backwards.insert(backwards.begin(), at);
        }
        if (asked != boundaries || forwards != boundaries || backwards != boundaries) {
            if (++failed < 10) ADD_FAILURE() << line;
        }
    }
    EXPECT_GT(cases, 500);
    EXPECT_EQ(failed, 0) << "of " << cases;
}

}  // namespace
}  // namespace pellora
