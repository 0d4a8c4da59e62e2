/*
 * Builds one selector row from its clip's children, fills in number and title, and reports a
 * button release by storing the row's number in notifyParentDetailOpen, which the owner polls and
 * resets. setList() has to run before a release can count, because stageNo starts at 0 and 0 means
 * no report.
 */
#include "game/debug/TestSelectListMC.h"

#include <string>

#include "game/data/Tables.h"
#include "game/shell/ButtonManager.h"
#include "game/shell/Log.h"
#include "game/shell/Main.h"
#include "game/shell/McInBmpDisposer.h"
#include "game/util/McUtil.h"
#include "game/util/MyUtil.h"
#include "runtime/display/TextField.h"

namespace game {

namespace {

// A null parent, an unknown name and a child of another type all give null and the same log entry.
// A missing mc_no therefore logs its txt_no as well.
template <class T>
std::shared_ptr<T> part(const rt::Container* parent, std::string_view name) {
    auto node = parent ? std::dynamic_pointer_cast<T>(parent->getChildByName(name)) : nullptr;
    if (!node) Log::logError(TestSelectListMC::CLASS_NAME, "TestSelectListMC() @ no part \"" + std::string(name) + "\"");
    return node;
}

void prepareText(const std::shared_ptr<rt::TextField>& text) {
    if (!text) return;
    text->embedFonts = true;
    text->setType(rt::TextFieldType::Dynamic);
    text->setInputEnabled(false);
    text->setAutoSize(rt::TextAutoSize::Left);
}

} // namespace

TestSelectListMC::TestSelectListMC() : rt::Clip(rt::Clip::ForClass{CLASS_NAME}) {
    button_ = part<rt::Clip>(this, "button_detail");
    no_ = part<rt::Clip>(this, "mc_no");
    name_ = part<rt::Clip>(this, "mc_name");
    waku_ = part<rt::Clip>(this, "mc_waku");
    noText_ = part<rt::TextField>(no_.get(), "txt_no");
    nameText_ = part<rt::TextField>(name_.get(), "txt_name");
    for (const auto& decoration : {no_, name_, waku_}) McUtil::disableTap(decoration);
    prepareText(noText_);
    prepareText(nameText_);
    Main* m = Main::getInstance();
    if (!button_ || !m || !m->buttonManager) return;
    std::weak_ptr<bool> alive = alive_;
    // stageNo is read at the release, not when the handler is added, so a row given a new number
    // by setList() reports the new one.
    m->buttonManager->addEventListenerDownUp(button_, [this, alive](rt::Event&) {
        if (!alive.expired()) notifyParentDetailOpen = stageNo;
    }, 0.9);
}

// The number is stored and shown before the table is needed, so a row without a table still
// reports correctly and only lacks its title. Any type other than TYPE_SUB takes the main title.
void TestSelectListMC::setList(std::int32_t no, std::int32_t type) {
    stageNo = no;
    if (noText_) noText_->setText(MyUtil::formatZero(no, 4));
    Main* m = Main::getInstance();
    if (!nameText_ || !m || !m->dataTable) return;
    nameText_->setText(type == TYPE_SUB ? m->dataTable->getSubStageTitle(no) : m->dataTable->getStageTitle(no));
}

void TestSelectListMC::changeWaku(bool selected) {
    if (waku_) waku_->stopAt(selected ? WAKU_SELECTED : WAKU_NOT_SELECTED);
}

void TestSelectListMC::remove() {
    for (const auto& text : {noText_, nameText_}) {
        if (text) text->setText("");
    }
    button_.reset();
    no_.reset();
    name_.reset();
    waku_.reset();
    noText_.reset();
    nameText_.reset();
    // Expires the token held by the button handler, so a release during or after the teardown no
    // longer touches the row.
    alive_.reset();
    // The local reference keeps the row alive while the disposer takes it apart, even if the
    // parent held the last other one. A row without a shared owner stops here.
    const auto keep = weak_from_this().lock();
    if (!keep) return;
    Main* m = Main::getInstance();
    const McInBmpDisposer fallback;
    (m && m->mcInBmpDisposer ? *m->mcInBmpDisposer : fallback).deleteDisplayObject(keep);
}

} // namespace game
