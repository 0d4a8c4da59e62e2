/*
 * Queues named events and sends them one at a time: the tick loop moves the front of waitingQueue_
 * into currentSendingEvent_, and nothing more leaves the queue until that slot is empty. An
 * accepted event frees the slot, and unique and first-stage ones are also recorded in saved lists
 * that suppress later repeats. A retryable reply keeps the slot filled, and a refusal drops the
 * event. On deactivation the event being sent returns to the front and the queue is saved as text,
 * which the constructor reads back.
 */
#include "game/services/MyAnalytics.h"

#include <algorithm>
#include <utility>

#include "game/util/Device.h"
#include "game/util/Str.h"

namespace game {

namespace {

void replaceFirst(std::string& text, std::string_view from, std::string_view to) {
    if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
}

// Reversed by splitList() as long as no item is empty or holds a comma, which isValidName()
// guarantees for event names.
std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

std::vector<std::string> splitList(const std::string& text) {
    std::vector<std::string> out;
    // Without this, an empty text would give one empty item instead of an empty list.
    if (text.empty()) return out;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return out;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

MyAnalyticsEvent MyAnalyticsEvent::plain(std::string name) { return {name, name, false, false}; }
MyAnalyticsEvent MyAnalyticsEvent::unique(std::string name) { return {name, name, true, false}; }
MyAnalyticsEvent MyAnalyticsEvent::stage(std::string name) {
    // Worked out before the return, which moves name away.
    std::string shortName = MyAnalytics::stageShortName(name);
    return {std::move(name), std::move(shortName), false, true};
}

// Reads what storeText() wrote: "*Login" becomes the unique event "Login", "#F012B" the stage
// event "Stage-First-012-Begin", and unmarked text a plain event.
std::optional<MyAnalyticsEvent> MyAnalyticsEvent::fromStoreText(std::string_view piece) {
    std::string text(piece);
    MyAnalyticsEvent event;
    if (text.find('*') != std::string::npos) {
        replaceFirst(text, "*", "");
        event = unique(text);
    } else if (text.find('#') != std::string::npos) {
        replaceFirst(text, "#", "");
        event = {MyAnalytics::stageLongName(text), text, false, true};
    } else {
        event = plain(text);
    }
    // Checked only after the marker is gone, since "*" and "#" are not valid in a name themselves.
    if (!MyAnalytics::isValidName(event.eventName)) return std::nullopt;
    return event;
}

std::string MyAnalyticsEvent::storeText() const {
    if (isUnique) return "*" + eventName;
    if (isStageEvent) return "#" + shortName;
    return eventName;
}

std::string MyAnalyticsEvent::logForm() const {
    return eventName + (isUnique ? "(Unique)" : isStageEvent ? "(Stage)" : "");
}

MyAnalytics::MyAnalytics(bool enableDebugLog, ServiceHost host)
    : SystemBaseClass("MyAnalytics", enableDebugLog),
      host_(std::move(host)),
      isProduction_(Device::isIos() || Device::isAndroid()),
      apiHelper_(std::make_unique<ApiHelper>("MyAnalytics_API")) {
    apiHelper_->successHandler = [this](const std::string&) { onAnswer(); };
    const auto text = [this](std::string_view key) {
        const Value v = host_.read(key, Value(""));
        // A saved value of another type counts as empty, so the list simply starts afresh.
        return v.isString() ? v.toString() : std::string();
    };
    sentUnique_ = splitList(text(KEY_SENT_UNIQUE));
    sentStage_ = splitList(text(KEY_SENT_STAGE));
    for (const auto& piece : splitList(text(KEY_WAITING))) {
        if (auto event = MyAnalyticsEvent::fromStoreText(piece)) {
            waitingQueue_.push_back(std::move(*event));
        } else {
            logWarning("MyAnalytics() @ 読めない待ちイベントを捨てます。 Piece: " + piece);
        }
    }
    // Created last, once the sent lists and the waiting queue are loaded, because sendEventLoop()
    // checks repeats against them.
    loop_ = std::make_unique<TickHook>([this] { sendEventLoop(); });
}

// "Stage-First-012-Clear" becomes "F012C"; a name with none of these parts comes back unchanged.
std::string MyAnalytics::stageShortName(std::string_view eventName) {
    std::string name(eventName);
    replaceFirst(name, "Stage-First-", "F");
    replaceFirst(name, "Stage-Total-", "T");
    replaceFirst(name, "-Begin", "B");
    replaceFirst(name, "-Clear", "C");
    return name;
}

std::string MyAnalytics::stageLongName(std::string_view shortName) {
    std::string name(shortName);
    // A name already in long form must not be expanded again: the "F" of "Stage-First-012" would
    // turn it into "Stage-Stage-First-irst-012".
    if (name.find("Stage-") != std::string::npos) return name;
    replaceFirst(name, "F", "Stage-First-");
    replaceFirst(name, "T", "Stage-Total-");
    replaceFirst(name, "B", "-Begin");
    replaceFirst(name, "C", "-Clear");
    return name;
}

// Allows ASCII letters, digits and hyphens. That keeps the comma, "*" and "#" free for the saved
// format, and requestUrl() can append the name without escaping it.
bool MyAnalytics::isValidName(std::string_view name) {
    if (name.empty()) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
    });
}

void MyAnalytics::sendEvent(const std::string& eventName) {
    std::string name = eventName;
    // Underscores are swapped before the check, which would refuse them: "Stage_Clear_001" is
    // queued as "Stage-Clear-001", while "event 01" is logged and dropped.
    std::replace(name.begin(), name.end(), '_', '-');
    logInfo("sendEvent() @ " + name);
    if (!isValidName(name)) {
        logWarning("使用不可の文字が含まれているためイベントのため送信しません。 Event: " + name);
        return;
    }
    queue(MyAnalyticsEvent::plain(std::move(name)));
}

void MyAnalytics::sendEventUnique(const std::string& eventName) {
    std::string name = eventName;
    std::replace(name.begin(), name.end(), '_', '-');
    logInfo("sendEventUnique() @ " + name);
    if (!isValidName(name)) {
        logWarning("使用不可の文字が含まれているためイベントのため送信しません。 Event: " + name);
        return;
    }
    // Repeats are not looked for here but when the event's turn comes, so a second copy may wait
    // in the queue and be dropped after the first was sent.
    queue(MyAnalyticsEvent::unique(std::move(name)));
}

void MyAnalytics::sendStageEvent(std::int32_t stageNo, bool isClearedEvent) {
    // Stage 123 when cleared gives "Stage-First-123-Clear". The name is built from valid parts, so
    // it skips the check the other senders make.
    queue(MyAnalyticsEvent::stage("Stage-First-" + Str::zeroPadding(stageNo, 3) + (isClearedEvent ? "-Clear" : "-Begin")));
}

void MyAnalytics::queue(MyAnalyticsEvent event) { waitingQueue_.push_back(std::move(event)); }

void MyAnalytics::sendEventLoop() {
    if (!isActive) {
        logDebug("非アクティブのためスキップ。");
        return;
    }
    if (currentSendingEvent_ || waitingQueue_.empty()) return;
    MyAnalyticsEvent event = std::move(waitingQueue_.front());
    waitingQueue_.pop_front();
    // sentUnique_ holds full names and sentStage_ short ones, so each is searched with its own
    // form. Stage events without "First" are never held back.
    const bool sentBefore =
        (event.isUnique && contains(sentUnique_, event.eventName)) ||
        (event.isStageEvent && event.eventName.find("First") != std::string::npos && contains(sentStage_, event.shortName));
    if (sentBefore) {
        logDebug("すでに送信済みのユニークイベントのため送信しません。 Event: " + event.eventName);
        return;
    }
    // The URL is built before the event is moved into the slot on the next line, as its name is
    // gone from here afterwards. Transport failures are retried by the helper every 30 seconds.
    apiHelper_->setUrl(requestUrl(event), true, 30, 30);
    // Has to be filled before either way of finishing below: succeeded() dereferences it, and
    // onAnswer() ignores a reply without it.
    currentSendingEvent_ = std::move(event);
    if (!isProduction_) {
        logInfo("iOS または Android 環境ではないので実際には送信しません。");
        succeeded();
        return;
    }
    apiHelper_->sendRequest();
}

// The user values are read when the event's turn comes, not when it was queued, so an event
// restored from an earlier run carries the current ones. Retries reuse the URL built here.
std::string MyAnalytics::requestUrl(const MyAnalyticsEvent& event) const {
    std::string query = "app_id=" + std::to_string(host_.appId);
    query += "&os=" + std::string(Device::isIos() ? "1" : "2");
    query += "&v_no=" + host_.vNo;
    query += "&event_user_kubun=" + std::to_string(host_.read("event_user_kubun", Value(0)).toInt());
    if (host_.read("install", Value(0)).toInt() == 1)
        query += "&install_date=" + host_.read("install_date_label", Value("")).toString();
    query += "&prefix=" + event.eventName;
    return host_.url(PATH, query);
}

void MyAnalytics::onAnswer() {
    if (!currentSendingEvent_) return;
    const int status = apiHelper_->httpStatusCode();
    switch (replyClass(status)) {
    case ReplyClass::Answer: succeeded(); return;
    case ReplyClass::Retry:
        // The event keeps the head of the line until the server takes it.
        logWarning("イベント送信失敗 (HTTP " + std::to_string(status) + ")。リトライします。 Event: " +
                   currentSendingEvent_->logForm());
        // The helper treats any completed response as finished, so the retry has to be asked for
        // here.
        apiHelper_->retryRequest();
        return;
    case ReplyClass::Refused:
        logError("イベントが拒否されたため破棄します (HTTP " + std::to_string(status) + ")。 Event: " +
                 currentSendingEvent_->logForm());
        // Dropped without entering a sent list, so the same unique event may be queued and tried
        // again later.
        currentSendingEvent_.reset();
        return;
    }
}

void MyAnalytics::succeeded() {
    const MyAnalyticsEvent event = std::move(*currentSendingEvent_);
    logInfo("イベント送信完了 " + event.logForm());
    if (event.isUnique) addSent(sentUnique_, KEY_SENT_UNIQUE, event.eventName);
    if (event.isStageEvent && event.eventName.find("First") != std::string::npos)
        addSent(sentStage_, KEY_SENT_STAGE, event.shortName);
    sentThisRun_.push_back(event.eventName);
    // Frees the slot, and with it the next pass of sendEventLoop(), only after the event is
    // recorded.
    currentSendingEvent_.reset();
}

void MyAnalytics::addSent(std::vector<std::string>& list, std::string_view key, const std::string& item) {
    if (contains(list, item)) {
        logDebug("既に含まれているので追加しない。");
        return;
    }
    list.push_back(item);
    host_.write(key, Value(join(list)), true);
}

void MyAnalytics::onDeactivate() {
    SystemBaseClass::onDeactivate();
    // Aborted before the event goes back to the queue, so no reply can arrive for an event that is
    // waiting again.
    apiHelper_->abortRequest();
    if (currentSendingEvent_) {
        // At the front, so the order of sending is kept. The queue also stays in memory, and the
        // loop goes on from it once active again.
        waitingQueue_.push_front(std::move(*currentSendingEvent_));
        currentSendingEvent_.reset();
    }
    std::vector<std::string> pieces;
    pieces.reserve(waitingQueue_.size());
    for (const auto& event : waitingQueue_) pieces.push_back(event.storeText());
    // Also with an empty queue: this flush carries whatever the suspension wrote before it.
    host_.write(KEY_WAITING, Value(join(pieces)), true);
}

void MyAnalytics::exit() {
    // The loop goes first, so no tick can start a request on the disposed helper. Waiting events
    // are saved by onDeactivate(), not here.
    loop_.reset();
    apiHelper_->dispose();
    SystemBaseClass::exit();
}

void MyAnalytics::DEBUG_validateTest() const {
    logDebug("---------- DEBUG_ValidateTest ----------");
    // Only "Stage-Clear-001" comes out true; the underscore samples fail because isValidName() is
    // called without the swap the senders make.
    for (const char* sample : {"StageClear_001", "Stage_Clear_001", "Stage-Clear-001", "event 01", "event&01", "event@01"})
        logDebug(std::string(sample) + ": " + (isValidName(sample) ? "true" : "false"));
    logDebug("---------- DEBUG_ValidateTest ----------");
}

std::string MyAnalytics::DEBUG_getSendingEventName() const {
    return currentSendingEvent_ ? currentSendingEvent_->eventName : std::string();
}

const std::vector<std::string>& MyAnalytics::DEBUG_delSentUniqueEventList() {
    sentUnique_.clear();
    logDebug("送信済みユニークイベントリスト初期化");
    return sentUnique_;
}

const std::vector<std::string>& MyAnalytics::DEBUG_delSentUniqueStageEventList() {
    sentStage_.clear();
    logDebug("送信済みステージイベントリスト初期化");
    return sentStage_;
}

// Listed in order of sending: sent in this run, being sent, then waiting. Refused events and
// dropped repeats don't appear.
std::vector<std::string> MyAnalytics::sentAndWaiting() const {
    std::vector<std::string> out = sentThisRun_;
    if (currentSendingEvent_) out.push_back(currentSendingEvent_->eventName);
    for (const auto& event : waitingQueue_) out.push_back(event.eventName);
    return out;
}

} // namespace game
