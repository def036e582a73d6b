#pragma once

#include "core/prelude.h"

namespace pellora {

class PelloraMedia;
class PelloraQuestion;

/// The console's record of one run through a quiz.
struct PelloraQuestionResult : Object {
    std::string _id;
};

/// Posts the answers of a quiz to the console.
class QuestionAnswerManager {
public:
    static QuestionAnswerManager& get_instance() { return singleton<QuestionAnswerManager>(); }

    /// Begins a run through the scene's questions.
    void start(PelloraMedia* scene);
    /// Counts the answer, and posts it when the credentials are ready.
    void send(const PelloraQuestion& question, int choice_index);
    bool is_credential_ready() const;

    Handle<PelloraMedia> media;
    /// From the last good reply of this run.
    std::shared_ptr<PelloraQuestionResult> question_result;
    int num_question = 0;
    /// How many answers this run has had.
    int answer_order = 0;

private:
    void read_reply(const std::string& reply);

    int run_ = 0;
};

}  // namespace pellora
