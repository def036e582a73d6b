/*
 * Plays quizzes through simulated clicks and checks the texts, icons, scene changes and console
 * requests that come of them. Tests build a project with quiz(), start a TestPlayer on it and let
 * it settle, because on_choice_N and the other controls are looked up by name in the running
 * scene. answer() then takes the player past questions one at a time. After the last one the
 * result screen is up, and on_question_result_done sets off the transition named in the scene's
 * fields.
 */
#include "core/core.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scenes.h"
#include "engine/ui/graphic.h"
#include "player/quiz/question_screens.h"
#include "support/console/stand_in_console.h"
#include "support/test_player.h"

namespace pellora {
namespace {

using namespace testing;

/// The scenes Quiz, Next, Passed and Failed; the first has `count` questions, whose right choice is 1.
TestProject quiz(int count, Json scene_fields = Json::object(), Json question_fields = Json::object()) {
    // scene_fields reach the first scene only. Next comes right after Quiz in the project, which
    // is where a navigate_each quiz without destinations is expected to lead.
    TestProject project;
    project.scene("Quiz", Color::blue, scene_fields);
    for (const char* scene : {"Next", "Passed", "Failed"}) project.scene(scene, Color::green);
    for (int i = 1; i <= count; ++i) {
        Json question{{"_id", concat("q", i)}, {"media", "Quiz"},    {"question_text", concat("Question ", i)},
                      {"choice_count", 3},     {"choice_0", "Red"},  {"choice_1", "Green"},
                      {"choice_2", "Blue"},    {"answer_choice", 1}, {"answer_text", "Grass is green."}};
        question.update(question_fields);
        project.add("questions", question);
    }
    return project;
}

// The numbers are the choice's index in the record, not its place on screen: even with
// shuffle_choice, on_choice_2 reads Blue. The two frames let the next question or the result
// screen come up before anything else is clicked.
void answer(TestPlayer& player, std::initializer_list<int> choices) {
    player.settle();
    for (const int choice : choices) {
        player.click(concat("on_choice_", choice));
        player.click("on_question_next");
        player.step(2);
    }
}

TEST(Quiz, AsksEachQuestionShowsItsAnswerAndScoresOffline) {
    TestPlayer player(quiz(3, {{"question_certified_score", 70}}, {{"shuffle_choice", true}}));
    player.settle();
    EXPECT_THAT(player.visible_texts(), IsSupersetOf({"Question 1", "Red", "Green", "Blue"}));
    EXPECT_EQ(scenes::find("on_choice_2")->get_in_children<Text>()->text, "Blue");
    EXPECT_EQ(scenes::find("on_choice_3"), nullptr);

    player.click("on_choice_2");
    EXPECT_THAT(player.visible_texts(),
                AllOf(IsSupersetOf({"Blue", "Grass is green."}), Each(Not(AnyOf("Question 1", "Red")))));
    EXPECT_TRUE(scenes::find("answer_wrong_icon_image") && !scenes::find("answer_correct_icon_image"));

    player.click("on_question_next");
    // Two right out of three is 66.67 percent, shown cut down to 66 rather than rounded, and short
    // of the 70 needed to be certified.
    answer(player, {1, 1});
    EXPECT_THAT(player.visible_texts(), AllOf(Contains("Score: 66%"), Not(Contains("Certified"))));
}

struct Completion {
    const char* transition;
    int choice;
    /// Null when the viewing begins anew.
    const char* leads_to;
    bool has_destinations = true;
};

class QuizCompletion : public TestWithParam<Completion> {};

TEST_P(QuizCompletion, LeadsOn) {
    const Completion& completion = GetParam();
    Json scene{{"question_completed_transition", completion.transition}};
    // The two destinations differ so that the scene reached tells which field was followed.
    if (completion.has_destinations)
        scene.update({{"question_destination", "Passed"}, {"question_destination_optional", "Failed"}});
    TestPlayer player(quiz(1, scene));
    answer(player, {completion.choice});
    EXPECT_EQ(scenes::find_first<canvas_question_result>()->certified, completion.choice == 1);

    player.click("on_question_result_done");
    if (completion.leads_to) {
        EXPECT_EQ(player.scene_label(), completion.leads_to);
    } else {
        // The label is empty straight after the click; the quiz then loads again as the project's
        // first scene, so its choices return.
        EXPECT_EQ(player.scene_label(), "");
        EXPECT_TRUE(player.run_until([] { return scenes::find("on_choice_0"); }));
    }
}

// navigate goes to question_destination even after a failure, while navigate_home does so only
// after a pass and otherwise begins anew. navigate_each sends a failure to
// question_destination_optional, or to the following scene when none is set. An unknown transition
// stays where it is.
INSTANTIATE_TEST_SUITE_P(, QuizCompletion,
                         Values(Completion{"home", 1, nullptr}, Completion{"navigate", 0, "Passed"},
                                Completion{"navigate_home", 1, "Passed"}, Completion{"navigate_home", 0, nullptr},
                                Completion{"navigate_each", 0, "Failed"}, Completion{"navigate_each", 0, "Next", false},
                                Completion{"unknown", 1, "Quiz"}));

TEST(Quiz, ARepeatKeepsEarlierRightAnswersButTheIconFollowsTheNewOne) {
    TestPlayer player(quiz(2, {{"question_completed_transition", "navigate_repeat"}}));
    // One right of two is not enough here, so the result screen's button repeats the quiz instead
    // of leading on.
    answer(player, {1, 0});
    player.click("on_question_result_done");
    player.settle();

    // Clicked by hand rather than through answer(), since the icon has to be checked between the
    // choice and the next button. The first question is now wrong but was right in the first
    // round, and the second becomes right, so both count and the result is certified.
    player.click("on_choice_0");
    EXPECT_TRUE(scenes::find("answer_wrong_icon_image"));
    player.click("on_question_next");
    answer(player, {1});
    EXPECT_THAT(player.visible_texts(), Contains("Certified"));
    player.click("on_question_result_done");
    EXPECT_EQ(player.scene_label(), "Next");
}

TEST(Quiz, AnyChoiceCountLeavesAWayOn) {
    TestProject project = quiz(2, Json::object(), {{"choice_count", 99}});
    project.bundle["data"]["questions"][1]["choice_count"] = -1;
    TestPlayer player(project);
    player.settle();
    EXPECT_FALSE(scenes::find("on_choice_3")) << "the question gives three choices";
    answer(player, {2});
    // The second question is passed without a choice, so neither question was answered rightly.
    player.click("on_question_next");
    player.step(2);
    EXPECT_THAT(player.visible_texts(), Contains("Score: 0%"));
}

TEST(Quiz, ALongChoiceGetsATallerRowThatHoldsItsWholeText) {
    const std::string long_choice =
        "太陽から来た荷電粒子が大気の上層にぶつかって光るからです。冬の夜に最もよく見えます。";
    TestPlayer player(quiz(1, Json::object(), {{"choice_count", 4}, {"choice_1", long_choice}, {"choice_3", "Grey"}}));
    player.settle();
    const auto tile = [](int choice) -> const SceneObject& { return *scenes::find(concat("on_choice_", choice)); };
    const Text& label = *tile(1).get_in_children<Text>();
    ASSERT_EQ(label.text, long_choice);

    EXPECT_LE(label.preferred_height(), label.rect().size().y);
    EXPECT_GT(tile(1).rect()->size().y, tile(3).rect()->size().y);
    EXPECT_EQ(tile(0).rect()->size(), tile(1).rect()->size());
    // Heights grow upwards, so the upper row has the larger y. A gap above the taller tile's
    // height keeps the rows from overlapping.
    const float row_gap = tile(1).rect()->anchored_position().y - tile(3).rect()->anchored_position().y;
    EXPECT_GT(row_gap, tile(1).rect()->size().y);
}

TEST(Quiz, ACrowdedQuestionKeepsItsCardWithinTheView) {
    Json crowded{{"question_image", "Next_picture"},
                 {"choice_count", 6},
                 {"question_text",
                  "A question long enough to take three lines of the heading at its full size, which "
                  "still has to leave room for its picture and for all six of its choices."}};
    for (int i = 0; i < 6; ++i)
        crowded[concat("choice_", i)] = concat(
            "A choice that takes all of three lines of its tile before every word of it can be shown, number ", i);
    TestPlayer player(quiz(1, Json::object(), crowded), {.size = {960, 540}});
    player.settle();
    ASSERT_THAT(player.visible_texts(), Contains(HasSubstr("number 5")));
    // Two points on the middle column, next to the bottom and top edges of a view 540 high: the
    // scene's blue there shows that the card ends short of both.
    for (const float y : {2.0f, 537.0f}) EXPECT_THAT(player.pixel({480, y}), IsNear(Color::blue)) << y;
}

TEST(Quiz, AnswersReachTheConsoleAsOneRun) {
    StandInConsole console;
    TestPlayer player(quiz(2, {{"project", "project1"}}, {{"question_image", "Next_picture"}}),
                      {.settings = console.settings()});
    Core::get_instance().username = StandInConsole::username;
    Core::get_instance().apikey = StandInConsole::apikey;

    answer(player, {1});
    // Waits until the first exchange is done, as the second answer is to carry the id that came
    // back from it.
    ASSERT_TRUE(player.run_until([&] { return contains(player.log(), "QuestionAnswer:Sent"); }));
    answer(player, {2});
    ASSERT_TRUE(player.run_until([&] { return console.requests("/answer").size() == 2; }));

    // Compared as text to pin the order of the fields and the form of numbers such as 100.0; what
    // stands between viewing_id and imei is left unchecked.
    EXPECT_THAT(
        console.requests("/answer")[0].body,
        AllOf(
            StartsWith(R"({"class_type":"AnswerRequest","username":"demo","apikey":"demo-api-key","package_hash":"",)"
                       R"("project_id":"project1","platform":"cardboard-android","project_label":"Test project",)"
                       R"("media_label":"Quiz","question":{"class_type":"Question","_id":"q1","active":true,"hash":"",)"
                       R"("media":"Quiz","order":-1,"question_text":"Question 1","question_image":"Next_picture",)"
                       R"("choice_count":3,"choice_0":"Red","choice_1":"Green","choice_2":"Blue","choice_3":"",)"
                       R"("choice_4":"","choice_5":"","shuffle_choice":false,"answer_choice":1,)"
                       R"("answer_text":"Grass is green."},"question_result_id":null,"question_count":2,)"
                       R"("question_order":"sequential","certified_score":100.0,"choice_index":1,"correct":true,)"
                       R"("answer_order":1,"viewing_id":)"),
            EndsWith(concat(R"("imei":"","device_id":")", Core::get_instance().device_id, R"("})"))));
    const Json second = console.requests("/answer")[1].json();
    // The first answer had null here; the second names the run, which ties the two together.
    EXPECT_EQ(second["question_result_id"], "run1");
    EXPECT_EQ(second["answer_order"], 2);
    EXPECT_EQ(second["correct"], false);
    EXPECT_THAT(player.log(), Not(HasSubstr(StandInConsole::apikey)));
}

}  // namespace
}  // namespace pellora
