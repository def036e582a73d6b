#include "player/quiz/question_screens.h"

#include <algorithm>
#include <numeric>

#include "core/core.h"
#include "core/events/event_manager.h"
#include "core/utils/oberlake_utils.h"
#include "engine/ui/graphic.h"
#include "model/branding/branding.h"
#include "model/files/file.h"
#include "player/cinema/cinema.h"
#include "player/quiz/question.h"
#include "player/scene/media.h"
#include "screens/widgets/ugui_extension.h"

namespace pellora {
namespace {

/// What has nothing to show is inactive, and so takes no room.
void show(Text& label, std::string text) {
    label.object().set_active(!text.empty());
    label.text = std::move(text);
}

void show(RawImage& image, const PelloraFile* file) {
    image.object().set_active(file != nullptr);
    if (file) file->assign_image(image);
}

enum class Exit { Home, Destination, OptionalDestination, Repeat };

struct Transition {
    std::string_view name;
    Exit certified, uncertified;
};
constexpr Transition transitions[] = {
    {"home", Exit::Home, Exit::Home},
    {"navigate", Exit::Destination, Exit::Destination},
    {"navigate_home", Exit::Destination, Exit::Home},
    {"navigate_repeat", Exit::Destination, Exit::Repeat},
    {"navigate_each", Exit::Destination, Exit::OptionalDestination},
};

void leave(PelloraMedia& scene, Exit exit) {
    if (exit == Exit::Home) return Core::get_instance().to_home(true);
    if (exit == Exit::Repeat) return scene.navigate();

    PelloraMedia* target = exit == Exit::Destination ? scene.question_destination : scene.question_destination_optional;
    if (!target) target = scene.get_next();
    if (target) target->navigate();
}

}  // namespace

void canvas_question::on_start() {
    canvas_base::on_start();
    EventManager::get_instance().add_callback("on_question_next", [](const Value&) {
        if (pellora_cinema::active) pellora_cinema::active->question_check_next();
    });

    const PelloraQuestion* question = PelloraQuestion::active_question;
    if (!question) return;
    show(*question_text, question->question_text);
    show(*question_image, question->question_image);
    show_choices(*question);
}

void canvas_question::show_choices(const PelloraQuestion& question) {
    shuffle_map.resize(question.shown_choice_count());
    std::iota(shuffle_map.begin(), shuffle_map.end(), 0);
    if (question.shuffle_choice) RandomUtils::shuffle(shuffle_map);

    for (std::size_t slot = 0; slot < choices.size(); ++slot) {
        SceneObject& choice = *choices[slot];
        choice.set_active(slot < shuffle_map.size());
        if (!choice.active_self()) continue;

        const int index = shuffle_map[slot];
        choice.name = concat("on_choice_", index);
        uGUIExtension::set_texts(choice, question.get_choice_text_by_index(index));
        EventManager::get_instance().add_callback(choice.name,
                                                  while_alive(this, [=, this](const Value&) { on_choice(index); }));
    }
    // With nothing to choose from there would be no way on.
    if (shuffle_map.empty()) {
        PelloraQuestion::active_question->set_should_ask(false);
        answer_next->set_active(true);
    }
}

void canvas_question::on_choice(int index) {
    log::debug(" on_choice ", index);
    PelloraQuestion* question = PelloraQuestion::active_question;
    if (!question || !question->should_ask) return;

    question->set_should_ask(false);
    question->submit(index);
    question->correct |= index == question->answer_choice;
    show_answer(*question, index);
}

void canvas_question::show_answer(const PelloraQuestion& question, int index) {
    question_text->object().set_active(false);
    question_image->object().set_active(false);
    for (SceneObject* choice : choices) choice->set_active(false);

    (index == question.answer_choice ? answer_correct_icon_image : answer_wrong_icon_image)->object().set_active(true);
    show(*answer_result_text, question.get_choice_text_by_index(index));
    show(*answer_text, question.answer_text);
    show(*answer_image, question.answer_image);
    answer_next->set_active(true);
}

void canvas_question_result::on_start() {
    canvas_base::on_start();
    EventManager::get_instance().add_callback("on_question_result_done",
                                              while_alive(this, [this](const Value&) { on_question_result_done(); }));

    const PelloraMedia* scene = PelloraMedia::active_media;
    const auto questions = PelloraQuestion::of_scene(scene);
    const auto right = std::ranges::count(questions, true, &PelloraQuestion::correct);
    const float score = questions.empty() ? 0 : 100 * static_cast<float>(right) / static_cast<float>(questions.size());
    certified = !questions.empty() && score >= scene->question_certified_score;

    background_image->set_active(!certified);
    background_image_cirtificate->set_active(certified);
    if (!certified) {
        uncertified_score_text->text = concat("Score: ", static_cast<int>(score), '%');
    } else if (const auto* logo = PelloraBranding::get(branding_id::certificate_logo); logo && logo->file) {
        logo->file->assign_image(*ceritified_logo);
    }
}

void canvas_question_result::on_question_result_done() const {
    PelloraMedia* scene = PelloraMedia::active_media;
    if (!scene) return;
    const auto* transition = std::ranges::find(transitions, scene->question_completed_transition, &Transition::name);
    if (transition != std::end(transitions)) leave(*scene, certified ? transition->certified : transition->uncertified);
}

}  // namespace pellora
