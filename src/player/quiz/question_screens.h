#pragma once

#include "screens/canvas/canvas_base.h"

namespace pellora {

class PelloraQuestion;

/// Asks the active question, then shows its answer.
class canvas_question final : public canvas_base {
public:
    Handle<Text> question_text;
    Handle<RawImage> question_image;
    /// Six controls; each is named after the choice that it shows.
    std::vector<Handle<SceneObject>> choices;

    // Inactive until a choice is made.
    Handle<Text> answer_text, answer_result_text;
    Handle<RawImage> answer_image, answer_correct_icon_image, answer_wrong_icon_image;
    Handle<SceneObject> answer_next;

    /// The choice in each slot.
    std::vector<int> shuffle_map;

    void on_start() override;

private:
    void show_choices(const PelloraQuestion& question);
    void on_choice(int index);
    void show_answer(const PelloraQuestion& question, int index);
};

/// Scores the active scene's quiz and leads on.
class canvas_question_result final : public canvas_base {
public:
    bool certified = false;
    Handle<SceneObject> background_image, background_image_cirtificate;
    Handle<RawImage> ceritified_logo;
    Handle<Text> uncertified_score_text;

    void on_start() override;

private:
    void on_question_result_done() const;
};

}  // namespace pellora
