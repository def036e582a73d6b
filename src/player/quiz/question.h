#pragma once

#include "model/records/base_3d.h"
#include "model/records/base_reader.h"

namespace pellora {

/// One multiple-choice question of its scene's quiz. It is never placed in the scene.
class PelloraQuestion final : public PelloraBase3d {
public:
    static constexpr int max_choices = 6;
    /// The question on screen.
    static inline Handle<PelloraQuestion> active_question;

    /// Sent with the answer; it does not decide the order.
    int order = -1;
    std::string question_text;
    Handle<PelloraFile> question_image;
    int choice_count = 4;
    std::string choice_0, choice_1, choice_2, choice_3, choice_4, choice_5;
    bool shuffle_choice = false;
    /// The index of the right choice, and what is shown after answering.
    int answer_choice = 0;
    std::string answer_text;
    Handle<PelloraFile> answer_image;
    std::string answer_correct, answer_wrong, answer_done;
    /// Still to be asked in this run.
    bool should_ask = false;
    /// Answered rightly in any run since the project was loaded.
    bool correct = false;

    /// The scene's questions, in bundle order.
    static std::vector<PelloraQuestion*> of_scene(const PelloraMedia* scene);
    /// Marks the scene's questions, and no others, to be asked.
    static void init_questions(const PelloraMedia& scene);
    /// Null when no question is marked.
    static PelloraQuestion* get_next_question(const PelloraMedia& scene);

    /// `choice_count`, held to what the screen has room for.
    int shown_choice_count() const;
    /// Empty for an index that has none.
    std::string get_choice_text_by_index(int index) const;
    void set_should_ask(bool ask) { should_ask = ask; }
    /// Sends the answer to the console.
    void submit(int choice_index) const;

    void fill(PelloraBaseReader& reader) const override;
};

class PelloraQuestionReader final : public PelloraBaseReader {
public:
    std::string type = "Question";
    std::string question_text;
    std::string question_image;
    int choice_count = 4;
    std::string choice_0, choice_1, choice_2, choice_3, choice_4, choice_5;
    bool shuffle_choice = false;
    int answer_choice = 0;
    std::string answer_text;
    std::string answer_image;
    std::string answer_correct, answer_wrong, answer_done;

    void fill(PelloraBase& record) const override;
};

}  // namespace pellora
