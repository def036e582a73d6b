#include <nlohmann/json.hpp>

#include "core/binding/eval_utils.h"
#include "core/binding/instance_holder.h"
#include "core/binding/instance_ui.h"
#include "core/binding/json_fill.h"
#include "core/binding/json_nodes.h"
#include "core/binding/reflection_utils.h"
#include "engine/reflect/reflect.h"
#include "engine/ui/graphic.h"
#include "support/test_engine.h"

namespace pellora {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct PantryShelf : Object {
    int index = -1;
    std::string label = "unnamed";
};
REFLECT(PantryShelf, Object, FIELD(index), FIELD(label));

struct TallShelf : PantryShelf {
    float height = 0;
};
REFLECT(TallShelf, PantryShelf, FIELD(height));

struct Pantry : Object {
    static Pantry& get_instance() { return singleton<Pantry>(); }
    PantryShelf* shelf_at(int position) { return position < std::ssize(shelves) ? shelves[position].get() : nullptr; }

    int count = 7;
    float weight = 60;
    bool open = true;
    std::optional<std::string> note;
    std::vector<std::string> tags;
    std::vector<int> sizes;
    std::vector<float> widths;
    std::shared_ptr<PantryShelf> favourite;
    std::vector<std::shared_ptr<PantryShelf>> shelves;
};
REFLECT(Pantry, Object, FIELD(count), FIELD(weight), FIELD(open), FIELD(note), FIELD(tags), FIELD(sizes), FIELD(widths),
        FIELD(favourite), FIELD(shelves), METHOD(get_instance), METHOD(shelf_at));

Pantry read(std::string_view json) {
    Pantry pantry;
    const auto filled = JsonFill::fill(pantry, json);
    EXPECT_TRUE(filled) << json << ": " << filled.error();
    return pantry;
}

TEST(JsonFill, WritesCompactAsciiWithClassNamesAndWithoutWhatIsAbsent) {
    Pantry pantry;
    EXPECT_EQ(JsonFill::instance_to_json_string(pantry),
              R"({"class_type":"Pantry","count":7,"weight":60.0,"open":true,"note":null})");

    pantry.note = "a/\"é\"\n😀";
    pantry.widths = {0.1f, 1e20f};
    pantry.shelves = {std::make_shared<TallShelf>(), nullptr};
    EXPECT_EQ(JsonFill::instance_to_json_string(pantry),
              R"({"class_type":"Pantry","count":7,"weight":60.0,"open":true,"note":"a/\"\u00E9\"\n\uD83D\uDE00",)"
              R"("widths":[0.100000001490116,1.00000002004088E+20],)"
              R"("shelves":[{"class_type":"TallShelf","height":0.0,"index":-1,"label":"unnamed"},null]})");
    EXPECT_EQ(JsonFill::instance_to_json_string(nullptr), "null");
}

TEST(JsonFill, ConvertsValuesOfAnotherKind) {
    const struct {
        const char* value;
        int count;
        float weight;
        bool open;
        std::optional<std::string> note;
    } cases[] = {
        {"null", 7, 60, true, {}},
        {"12", 12, 12, true, "12"},
        {"-2.9", -2, -2.9f, false, "-2.9"},
        {"0.5", 0, 0.5f, true, "0.5"},
        {"true", 0, 0, true, {}},
        {"\"5\"", 0, 0, false, "5"},
        {"5000000000", 0, 0, false, "5000000000"},
        {"[1]", 0, 0, false, {}},
        {"1e30", 0, 1e30f, true, "1E+30"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.value);
        const Pantry pantry =
            read(replace_all(R"({"count":X,"weight":X,"open":X,"note":X,"Count":1})", "X", expected.value));
        EXPECT_EQ(pantry.count, expected.count);
        EXPECT_EQ(pantry.weight, expected.weight);
        EXPECT_EQ(pantry.open, expected.open);
        EXPECT_EQ(pantry.note, expected.note);
    }
}

TEST(JsonFill, ReadsListsAndNestedObjects) {
    const Pantry pantry = read(R"({"tags":["a"],"widths":[1,"x",2.5],"favourite":"s1",
        "shelves":[{"label":"low","index":9},null,{"class_type":"TallShelf","height":2}]})");
    EXPECT_TRUE(pantry.tags.empty());
    EXPECT_THAT(pantry.widths, ElementsAre(1, 2.5f));
    EXPECT_EQ(pantry.favourite->label, "unnamed");
    ASSERT_EQ(pantry.shelves.size(), 2u);
    EXPECT_EQ(pantry.shelves[0]->label, "low");
    EXPECT_EQ(pantry.shelves[0]->index, 0);
    EXPECT_EQ(pantry.shelves[1]->index, 2);
    EXPECT_EQ(dynamic_cast<TallShelf&>(*pantry.shelves[1]).height, 2);
}

TEST(JsonFill, RefusesWhatCannotBeRead) {
    const std::string bottomless = "{\"shelves\":" + std::string(500'000, '[') + std::string(500'000, ']') + "}";
    const std::string cases[] = {
        "",
        "<html>",
        R"({"sizes":3})",
        R"({"sizes":[1.5]})",
        R"({"shelves":[1]})",
        bottomless,
        R"({"favourite":{"class_type":"Pantry"}})",
        R"({"shelves":[{"class_type":"Nothing"}]})",
    };
    for (const std::string& json : cases) EXPECT_FALSE(JsonFill::create<Pantry>(json)) << json.substr(0, 60);
    EXPECT_EQ(read(R"({"note":"\")" + std::string(500, '[') + "\"}").note->size(), 501u);
}

TEST(JsonFill, GivesTheTextOfEachValueOfAReply) {
    const Json reply =
        *JsonFill::parse(R"({"s":"a","i":12,"l":5000000000,"d":0.5,"e":1e20,"b":false,"a":[1],"o":{},"n":null})");
    EXPECT_THAT(json::PostData(reply),
                testing::UnorderedElementsAre(Pair("s", "a"), Pair("i", "12"), Pair("l", "5000000000"),
                                              Pair("d", "0.5"), Pair("e", "1E+20"), Pair("b", "False"),
                                              Pair("a", "json array"), Pair("o", "json object")));
    ASSERT_NE(json::Dictionary(reply), nullptr);
    EXPECT_EQ(json::Dictionary(reply)->begin()->first, "s");
    EXPECT_EQ(json::Dictionary(reply.at("a")), nullptr);
}

struct Delivery : Object {
    float count = 3, weight = 4;
    std::string note = "fragile";
};
REFLECT(Delivery, Object, FIELD(count), FIELD(weight), FIELD(note));

TEST(Reflection, CopiesAndSetsOnlyWhatFits) {
    Pantry pantry;
    reflection_utils::copy_value(Delivery(), pantry);
    EXPECT_EQ(pantry.count, 7);
    EXPECT_EQ(pantry.weight, 4);
    EXPECT_EQ(pantry.note, "fragile");

    EXPECT_FALSE(reflection_utils::set_value(pantry, "count", "many"));
    EXPECT_EQ(pantry.count, 7);
    EXPECT_EQ(reflection_utils::get_field_type(pantry, "favourite"), "PantryShelf");
}

TEST(MemberPaths, FollowCallsAndFields) {
    TestEngine engine;
    Pantry::get_instance().shelves = {std::make_shared<PantryShelf>()};

    EXPECT_TRUE(EvalUtils::set("Pantry.get_instance().shelf_at(0).label", "top"));
    EXPECT_EQ(Pantry::get_instance().shelves[0]->label, "top");
    EXPECT_EQ(EvalUtils::get("Pantry.get_instance().count").to_text(), "7");
    EXPECT_EQ(EvalUtils::get("Pantry.get_instance()").object(), &Pantry::get_instance());
    EXPECT_FALSE(EvalUtils::set("Pantry.get_instance().count", "many"));

    for (const char* path : {"", "Pantry", "Pantry.count", "Pantry.shelf_at(0)", "Cellar.get_instance()",
                             "Pantry.get_instance().favourite.label", "Pantry.get_instance().shelf_at(5).label",
                             "Pantry.get_instance().count.digits", "Pantry.get_instance().missing()"}) {
        EXPECT_FALSE(EvalUtils::eval(path)) << path;
    }
}

struct CupboardSign : InstanceUI {
    std::string title_text = "{{room}} {{unknown}}";
};
REFLECT(CupboardSign, InstanceUI, FIELD(title_text));

struct Cupboard : Object {
    CupboardSign& get_ui_instance() { return sign; }
    CupboardSign sign;
};
REFLECT(Cupboard, Object, METHOD(get_ui_instance));

TEST(InstanceHolder, RefillsItsLabelsWhileTheRecordIsDirty) {
    TestEngine engine;
    Cupboard cupboard;
    uGUIDictionary::update("room", "Hall");
    SceneObject& cell = SceneObject::create("cell");
    auto& title = cell.add_child("title_text").add<Text>();
    InstanceHolderExtension::SetInstance(cell, &cupboard, true);
    engine.step();
    EXPECT_EQ(title.text, "Hall {{unknown}}");
    EXPECT_EQ(InstanceHolderExtension::GetInstance<Cupboard>(cell), &cupboard);

    title.text = "stale";
    engine.step();
    EXPECT_EQ(title.text, "stale");

    cupboard.sign.title_text =
        InstanceUIExtension::SetWithDirtyCheck(cupboard.sign.title_text, "Garden", cupboard.sign);
    engine.step();
    EXPECT_EQ(title.text, "Garden");

    cell.destroy();
    engine.step();
    EXPECT_TRUE(cupboard.sign.is_dirty()) << "the next holder must draw it";
}

}  // namespace
}  // namespace pellora
