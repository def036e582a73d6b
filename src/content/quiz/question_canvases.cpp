/*
 * Builds the canvases for a quiz question and for the quiz result, and wires their parts into the
 * screen components on their roots. The question card is laid out from the inside out: labels take
 * the height of their text, the grid arranges the active choices, and a last layout makes the
 * finished stack fit the canvas. Those heights depend on text and on which parts are active, so
 * each layout works from the current state whenever it is applied. The result canvas has fixed
 * sizes and holds one group for passing and one for failing.
 */
#include <algorithm>

#include "content/kit/kit.h"
#include "content/screens/page.h"
#include "engine/scene/template.h"
#include "player/quiz/question.h"
#include "player/quiz/question_screens.h"

namespace pellora {
namespace {

constexpr float question_width = 720, result_width = 440;
constexpr float content_width = question_width - 2 * theme::margin;
constexpr float picture_height = 160, badge_size = 64, emblem_size = 120, button_width = 200;
// Two choices and the gap between them fill the content width exactly.
const Vec2 choice_size{(content_width - theme::gap) / 2, 56};
// The 56 repeats the height in `choice_size`; change both together to keep the limit at twice a
// row.
constexpr float choice_padding = 8, tallest_choice = 2 * 56;
/// The most of the canvas that a card may take.
const float tallest_card = theme::canvas_size.y - 2 * theme::margin;

/// Makes a label as high as its text, up to a limit beyond which the text shrinks.
class TextHeight final : public Layout {
public:
    explicit TextHeight(float limit) : limit_(limit) {}

    void apply() override {
        const Text& label = *object().get<Text>();
        // Rounding up and adding one keeps the box from being shorter than its text. With a limit
        // of 96, a preferred height of 40.2 gives 42, and one of 130 gives 96.
        label.rect().set_size({label.rect().size().x, std::min(std::ceil(label.preferred_height()) + 1, limit_)});
    }

private:
    float limit_;
};

/// Puts the active children two to a row, an odd one in the middle, and takes their height. A row grows, up to
/// twice its height, to hold the longer of its choices.
class ChoiceGrid final : public Layout {
public:
    void apply() override {
        auto choices = object().children();
        // Inactive choices are dropped from this local list before pairing, so they leave no holes
        // and the rest move up.
        std::erase_if(choices, [](const SceneObject* choice) { return !choice->active_self(); });
        const int count = static_cast<int>(choices.size());
        float top = 0;
        for (int first = 0; first < count; first += 2) {
            // Five choices make the rows 0-1, 2-3 and 4; in the last one `last - first` is 1.
            const int last = std::min(first + 2, count);
            float height = choice_size.y;
            // Both choices of a row get the same height. Needs of 70 and 90 make the row 90, needs
            // below 56 leave it at 56, and a need of 130 is cut to 112.
            for (int i = first; i < last; ++i) height = std::max(height, needed_height(*choices[i]));
            height = std::min(height, tallest_choice);
            for (int i = first; i < last; ++i) {
                // A pair sits half a step to each side of the middle, a step being a choice and a
                // gap, which leaves one gap between them. A lone choice gets 0 and is centred.
                const float column = last - first == 1 ? 0 : i == first ? -0.5f : 0.5f;
                choices[i]->rect()->set_size({choice_size.x, height});
                choices[i]->rect()->set_anchored_position({(choice_size.x + theme::gap) * column, -top});
            }
            top += height + theme::gap;
        }
        // Without any, the negative height gives back the gap that the card leaves for it.
        object().rect()->set_size({content_width, top - theme::gap});
    }

private:
    static float needed_height(const SceneObject& choice) {
        const Text* label = choice.get_in_children<Text>();
        // The padding counts above and below the text: a preferred height of 41.3 needs 42 + 16 =
        // 58. A choice without a label asks for nothing and gets the usual row height.
        return label ? std::ceil(label->preferred_height()) + 2 * choice_padding : 0;
    }
};

/// Keeps its card within the canvas: the pictures give up to half their height first, then the card shrinks whole.
/// It runs after the card's own stack, which it runs again when a picture gives way.
class FitsTheCanvas final : public Layout {
public:
    // The order is that of giving way: a later picture shrinks only if the earlier ones could not
    // give enough.
    std::vector<Handle<RawImage>> pictures;

    void apply() override {
        Stack& stack = *object().get<Stack>();
        // Every pass starts from full pictures. Otherwise the cuts of earlier passes would remain
        // after the text became shorter or a picture was hidden.
        for (RawImage* picture : pictures) picture->rect().set_size({content_width, picture_height});
        // The card's height is up to date only after this, and the excess is measured from it.
        stack.apply();
        float excess = object().rect()->size().y - tallest_card;
        for (RawImage* picture : pictures) {
            if (excess <= 0 || !picture->object().active_self()) continue;
            // With two active pictures and an excess of 100, the first gives 80 and the second 20,
            // leaving them 80 and 140 high. With only one, the remaining 20 is left to the scale.
            const float given = std::min(excess, picture_height / 2);
            picture->rect().set_size({content_width, picture_height - given});
            excess -= given;
        }
        // Places the parts again with the new picture heights, and gives the height that decides
        // the scale.
        stack.apply();
        const float height = object().rect()->size().y;
        // Setting 1 when the card fits undoes the shrinking of an earlier pass. A card 1.25 times
        // too tall is scaled to 0.8.
        object().set_local_scale(height > tallest_card ? tallest_card / height : 1);
    }
};

Text& paragraph(SceneObject& card, std::string name, kit::TextStyle style, float max_height) {
    Text& label = kit::label(card, std::move(name), "", kit::sized(content_width, max_height), style);
    label.object().add<TextHeight>(max_height);
    return label;
}

RawImage& illustration(SceneObject& card, std::string name) {
    return kit::picture(card, std::move(name), kit::sized(content_width, picture_height), RawImage::Fit::Contain);
}

RawImage& badge(SceneObject& parent, std::string name, std::string_view icon, Color color, const kit::Place& where) {
    RawImage& image = kit::picture(parent, std::move(name), where, RawImage::Fit::Contain);
    image.texture = kit::badge_texture(icon, color);
    return image;
}

SceneObject& add_choice(SceneObject& grid) {
    SceneObject& choice = kit::tile(grid, "choice", kit::at(kit::anchor::top, {0, 0}, choice_size)).object();
    // The upper and lower insets must stay equal to `choice_padding`, which `needed_height` adds
    // to the text.
    kit::label(choice, "Text", "", kit::inset(theme::gap, choice_padding, theme::gap, choice_padding));
    return choice;
}

SceneObject& add_continue_button(SceneObject& card, std::string event, std::string text) {
    return kit::button(card, std::move(event), std::move(text), kit::sized(button_width), kit::ButtonStyle::Primary)
        .object();
}

DEFINE_TEMPLATE("Prefabs/canvas/canvas_question", [](SceneObject& root) {
    kit::canvas(root);
    auto& screen = root.add<canvas_question>();
    SceneObject& card = page::card(root, "card", question_width);

    screen.question_text = &paragraph(card, "question_text", kit::TextStyle::Heading, 96);
    screen.question_image = &illustration(card, "question_image");

    const kit::Place badge_place = kit::sized(badge_size, badge_size);
    screen.answer_correct_icon_image = &badge(card, "answer_correct_icon_image", "check", theme::success, badge_place);
    screen.answer_wrong_icon_image = &badge(card, "answer_wrong_icon_image", "close", theme::danger, badge_place);
    screen.answer_result_text = &paragraph(card, "answer_result_text", kit::TextStyle::Heading, 58);
    screen.answer_text = &paragraph(card, "answer_text", kit::TextStyle::Body, 100);
    screen.answer_text->color = theme::text_muted;
    screen.answer_image = &illustration(card, "answer_image");
    screen.answer_next = &add_continue_button(card, "on_question_next", "Next");
    // A new card shows the question alone. The loop runs before the grid is added, so the choices
    // are not touched; the Next button is tested by itself.
    for (SceneObject* part : card.children())
        part->set_active(!part->name.starts_with("answer_") && part != screen.answer_next);

    SceneObject& grid = kit::group(card, "choices", kit::sized(content_width));
    grid.add<ChoiceGrid>();
    // All slots are made in advance. The grid lays out just those that are active, so a question
    // with fewer choices needs no new objects.
    for (int slot = 0; slot < PelloraQuestion::max_choices; ++slot) screen.choices.emplace_back(&add_choice(grid));
    card.add<FitsTheCanvas>().pictures = {screen.question_image, screen.answer_image};
});

// Refers to parts that belong to the card's object tree; it only carries them to the wiring below.
struct Outcome {
    SceneObject& group;
    RawImage& emblem;
    Text& title;
};

Outcome add_outcome(SceneObject& card, std::string name, std::string_view icon, Color color, std::string remark) {
    // The group's 216 must hold the emblem's 120, a gap, the title's 44 and the remark's 28 above
    // its bottom gap.
    SceneObject& group = kit::group(card, std::move(name), kit::sized(result_width - 2 * theme::margin, 216));
    RawImage& emblem = badge(group, "emblem", icon, color, kit::top_band(0, emblem_size));
    Text& title = kit::label(group, "title", "", kit::top_band(emblem_size + theme::gap, 44), kit::TextStyle::Title);
    title.color = color;
    kit::label(group, "remark", std::move(remark), kit::bottom_band(theme::gap, 28)).color = theme::text_muted;
    return {group, emblem, title};
}

DEFINE_TEMPLATE("Prefabs/canvas/canvas_question_result", [](SceneObject& root) {
    kit::canvas(root);
    auto& screen = root.add<canvas_question_result>();
    SceneObject& card = page::card(root, "card", result_width);

    const Outcome passed = add_outcome(card, "certificate", "star", theme::success, "You have passed the quiz.");
    passed.title.text = "Certified";
    screen.background_image_cirtificate = &passed.group;
    screen.ceritified_logo = &passed.emblem;

    const Outcome failed = add_outcome(card, "score", "flag", theme::danger, "Not enough to pass this time.");
    screen.background_image = &failed.group;
    // This title starts empty, unlike the fixed one for passing, and is handed to the screen as
    // its score text.
    screen.uncertified_score_text = &failed.title;

    add_continue_button(card, "on_question_result_done", "Continue");
});

}  // namespace
}  // namespace pellora
