#include "player/quiz/question_answer_manager.h"

#include "analytics/logging_manager.h"
#include "core/binding/json_fill.h"
#include "core/binding/reflection_utils.h"
#include "core/config_manager.h"
#include "core/core.h"
#include "engine/reflect/reflect.h"
#include "model/console/project.h"
#include "model/data_manager.h"
#include "model/files/file.h"
#include "player/quiz/question.h"
#include "player/scene/media.h"
#include "services/network/http_task.h"

namespace pellora {
namespace {

using MaybeText = std::optional<std::string>;

struct Question : Object {
    std::string _id;
    bool active = true;
    std::string hash;
    MaybeText media;
    int order = -1;
    std::string question_text;
    MaybeText question_image;
    int choice_count = 0;
    std::string choice_0, choice_1, choice_2, choice_3, choice_4, choice_5;
    bool shuffle_choice = false;
    int answer_choice = 0;
    std::string answer_text;
};

struct AnswerRequest : Object {
    std::string username, apikey, package_hash, project_id, platform;
    MaybeText project_label;
    std::string media_label;
    std::shared_ptr<Question> question;
    MaybeText question_result_id;
    int question_count = 0;
    std::string question_order;
    float certified_score = 0;
    int choice_index = 0;
    bool correct = false;
    int answer_order = 0;
    MaybeText viewing_id, enduser_id, uuid, imei, device_id;
};

struct AnswerResponse : Object {
    MaybeText error;
    std::shared_ptr<PelloraQuestionResult> question_result;
};

// clang-format off
REFLECT(PelloraQuestionResult, Object, FIELD(_id));
REFLECT(Question, Object,
        FIELD(_id), FIELD(active), FIELD(hash), FIELD(media), FIELD(order), FIELD(question_text), FIELD(question_image),
        FIELD(choice_count), FIELD(choice_0), FIELD(choice_1), FIELD(choice_2), FIELD(choice_3), FIELD(choice_4),
        FIELD(choice_5), FIELD(shuffle_choice), FIELD(answer_choice), FIELD(answer_text));
REFLECT(AnswerRequest, Object,
        FIELD(username), FIELD(apikey), FIELD(package_hash), FIELD(project_id), FIELD(platform), FIELD(project_label),
        FIELD(media_label), FIELD(question), FIELD(question_result_id), FIELD(question_count), FIELD(question_order),
        FIELD(certified_score), FIELD(choice_index), FIELD(correct), FIELD(answer_order),
        FIELD(viewing_id), FIELD(enduser_id), FIELD(uuid), FIELD(imei), FIELD(device_id));
REFLECT(AnswerResponse, Object, FIELD(error), FIELD(question_result));
// clang-format on

std::shared_ptr<Question> describe(const PelloraQuestion& record) {
    const auto question = std::make_shared<Question>();
    reflection_utils::copy_value(record, *question);
    question->choice_count = record.shown_choice_count();
    if (record.media) question->media = record.media->_id;
    if (record.question_image) question->question_image = record.question_image->_id;
    return question;
}

/// Who answers, and in which project and viewing.
void identify_viewer(AnswerRequest& request) {
    const Core& core = Core::get_instance();
    request.username = core.username;
    request.package_hash = core.latest_package_hash();
    request.platform = core.platform;
    if (const auto project = DataManager::get_instance().project) request.project_label = project->app_product_name;

    const auto viewing = LoggingManager::get_instance().storage;
    if (!viewing) return;
    request.viewing_id = viewing->viewing_id;
    request.enduser_id = viewing->enduser_id;
    request.uuid = viewing->uuid;
    request.imei = viewing->imei;
    request.device_id = viewing->device_id;
}

}  // namespace

void QuestionAnswerManager::start(PelloraMedia* scene) {
    ++run_;
    media = scene;
    question_result = nullptr;
    num_question = static_cast<int>(PelloraQuestion::of_scene(scene).size());
    answer_order = 0;
}

bool QuestionAnswerManager::is_credential_ready() const {
    const auto config = ConfigManager::get_instance().app_config;
    const Core& core = Core::get_instance();
    return config && !config->answer_api_url.empty() && !core.username.empty() && !core.apikey.empty();
}

void QuestionAnswerManager::send(const PelloraQuestion& question, int choice_index) {
    ++answer_order;
    if (!is_credential_ready() || !media) return log::debug("QuestionAnswer:credential_is_not_ready");

    AnswerRequest request;
    identify_viewer(request);
    request.project_id = media->project;
    request.media_label = media->label;
    request.question_order = media->question_order;
    request.certified_score = media->question_certified_score;
    request.question = describe(question);
    if (question_result) request.question_result_id = question_result->_id;
    request.question_count = num_question;
    request.choice_index = choice_index;
    request.correct = choice_index == question.answer_choice;
    request.answer_order = answer_order;
    log::debug("QuestionAnswer:Send:Request:", JsonFill::instance_to_json_string(request));
    request.apikey = Core::get_instance().apikey;  // only now, to keep it out of the log

    HttpTask::post_json_async(ConfigManager::get_instance().app_config->answer_api_url,
                              JsonFill::instance_to_json_string(request),
                              [this, run = run_](const Result<std::string>& reply) {
                                  if (!reply) return log::warning("QuestionAnswer:Send:Excaption:", reply.error());
                                  if (run == run_) read_reply(*reply);
                              });
}

void QuestionAnswerManager::read_reply(const std::string& reply) {
    AnswerResponse response;
    if (!JsonFill::fill(response, reply)) return log::warning("QuestionAnswer:Send:unreached_response");
    log::debug("QuestionAnswer:Sent");
    if (response.error) return log::warning("QuestionAnswer:Send:error_received:", *response.error);
    question_result = response.question_result;
}

}  // namespace pellora
