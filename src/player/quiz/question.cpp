#include "player/quiz/question.h"

#include <algorithm>
#include <random>

#include "engine/base/time.h"
#include "engine/reflect/reflect.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/quiz/question_answer_manager.h"
#include "player/scene/media.h"

namespace pellora {
namespace {

constexpr int ticks_per_millisecond = 10000;

}  // namespace

// clang-format off
REFLECT(PelloraQuestion, PelloraBase3d,
        FIELD(order), FIELD(question_text), FIELD(question_image), FIELD(choice_count),
        FIELD(choice_0), FIELD(choice_1), FIELD(choice_2), FIELD(choice_3), FIELD(choice_4), FIELD(choice_5),
        FIELD(shuffle_choice), FIELD(answer_choice), FIELD(answer_text), FIELD(answer_image),
        FIELD(answer_correct), FIELD(answer_wrong), FIELD(answer_done), FIELD(should_ask), FIELD(correct));
REFLECT(PelloraQuestionReader, PelloraBaseReader,
        FIELD(type), FIELD(question_text), FIELD(question_image), FIELD(choice_count),
        FIELD(choice_0), FIELD(choice_1), FIELD(choice_2), FIELD(choice_3), FIELD(choice_4), FIELD(choice_5),
        FIELD(shuffle_choice), FIELD(answer_choice), FIELD(answer_text), FIELD(answer_image),
        FIELD(answer_correct), FIELD(answer_wrong), FIELD(answer_done));
// clang-format on

std::vector<PelloraQuestion*> PelloraQuestion::of_scene(const PelloraMedia* scene) {
    std::vector<PelloraQuestion*> questions;
    for (const auto& question : DataManager::get_instance().questions) {
        if (scene && question->media == scene) questions.push_back(question.get());
    }
    return questions;
}

void PelloraQuestion::init_questions(const PelloraMedia& scene) {
    log::debug("init_questions");
    for (const auto& question : DataManager::get_instance().questions) {
        question->set_should_ask(question->media == &scene);
        if (question->should_ask) log::debug("question added: ", question->question_text);
    }
}

PelloraQuestion* PelloraQuestion::get_next_question(const PelloraMedia& scene) {
    auto questions = DataManager::get_instance().questions;
    if (scene.question_order == "shuffle") {
        std::ranges::shuffle(
            questions, std::mt19937(static_cast<std::uint32_t>(time::utc_milliseconds() * ticks_per_millisecond)));
    }
    const auto next = std::ranges::find(questions, true, &PelloraQuestion::should_ask);
    return next == questions.end() ? nullptr : next->get();
}

int PelloraQuestion::shown_choice_count() const {
    return std::clamp(choice_count, 0, max_choices);
}

std::string PelloraQuestion::get_choice_text_by_index(int index) const {
    const std::string* choices[max_choices] = {&choice_0, &choice_1, &choice_2, &choice_3, &choice_4, &choice_5};
    return index >= 0 && index < max_choices ? *choices[index] : "";
}

void PelloraQuestion::submit(int choice_index) const {
    QuestionAnswerManager::get_instance().send(*this, choice_index);
}

void PelloraQuestion::fill(PelloraBaseReader& reader) const {
    PelloraBase3d::fill(reader);
    auto* shape = dynamic_cast<PelloraQuestionReader*>(&reader);
    if (shape && question_image) shape->question_image = question_image->_id;
    if (shape && answer_image) shape->answer_image = answer_image->_id;
}

void PelloraQuestionReader::fill(PelloraBase& record) const {
    PelloraBaseReader::fill(record);
    auto* question = dynamic_cast<PelloraQuestion*>(&record);
    if (!question) return;
    const auto find = [](const std::string& id) {
        return id.empty() ? nullptr : DataManager::get_instance().find_file(id);
    };
    question->question_image = find(question_image);
    question->answer_image = find(answer_image);
}

}  // namespace pellora
