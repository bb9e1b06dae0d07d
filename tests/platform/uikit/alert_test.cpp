#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/uikit/testing.h"
#include "recorders.h"

using testing::ElementsAre;
using uikit_test::journal;
namespace drive = uikit::testing;

namespace {

class Alerts : public testing::Test {
protected:
    void SetUp() override {
        root = uikit_test::recordingController("Root");
        drive::showInWindow(root);
        journal().clear();
    }
    objc::Ref<NSBlock> noting(std::string what) {
        return Block<void(objc::Object*)>::make([what](objc::Object* action) {
            journal().push_back(what + " " + objc::cast<UIAlertAction>(action)->title());
        });
    }
    objc::Ref<UIViewController> root;
};

TEST_F(Alerts, AnsweringByTitleDismissesThenRunsThatHandler) {
    auto alert = UIAlertController::make("Delete?", "This cannot be undone");
    alert->addAction(UIAlertAction::make("Cancel", UIAlertActionStyle::cancel, noting("tapped")));
    alert->addAction(UIAlertAction::make("Delete", UIAlertActionStyle::destructive, noting("tapped")));
    root->present(alert);
    EXPECT_EQ(drive::topAlert(), alert);
    EXPECT_EQ(drive::topAlert()->message(), "This cannot be undone");
    drive::answerAlert("Delete");
    EXPECT_THAT(journal(), ElementsAre("tapped Delete")) << "the screen under the alert stays on screen";
    EXPECT_FALSE(drive::topAlert());
    EXPECT_FALSE(root->presentedViewController());
}

TEST_F(Alerts, AnUnknownOrDisabledActionIsRefusedAndTheAlertStays) {
    auto alert = UIAlertController::make("Save", "");
    auto save = UIAlertAction::make("Save", UIAlertActionStyle::normal, noting("tapped"));
    alert->addAction(save);
    save->setEnabled(false);
    root->present(alert);
    EXPECT_THROW(drive::answerAlert("Discard"), std::logic_error);
    EXPECT_THROW(drive::answerAlert("Save"), std::logic_error);
    EXPECT_EQ(drive::topAlert(), alert);
    EXPECT_THAT(journal(), ElementsAre());
}

TEST_F(Alerts, TextFieldsAreConfiguredTypedIntoAndReadByTheHandler) {
    auto alert = UIAlertController::make("Rename", "");
    alert->addTextField(Block<void(objc::Object*)>::make([](objc::Object* field) {
        auto* f = objc::cast<UITextField>(field);
        f->setPlaceholder("New name");
        f->setKeyboardType(UIKeyboardType::asciiCapable);
        f->setAutocapitalizationType(UITextAutocapitalizationType::none);
    }));
    objc::WeakRef<UIAlertController> weakAlert(alert);
    alert->addAction(UIAlertAction::make("OK", UIAlertActionStyle::normal, Block<void()>::make([weakAlert] {
                                             journal().push_back(weakAlert.lock()->textFields()[0]->text());
                                         })));
    root->present(alert);
    const auto& field = alert->textFields().at(0);
    EXPECT_EQ(field->placeholder(), "New name");
    EXPECT_EQ(field->keyboardType(), UIKeyboardType::asciiCapable);
    drive::typeInAlert(0, "存档2");
    EXPECT_THROW(drive::typeInAlert(1, "x"), std::logic_error);
    drive::answerAlert("OK");
    EXPECT_THAT(journal(), ElementsAre("存档2"));
}

TEST_F(Alerts, ThePlatformsRulesOnCancelActionsAndSheetFields) {
    auto alert = UIAlertController::make("A", "");
    alert->addAction(UIAlertAction::make("Cancel", UIAlertActionStyle::cancel));
    EXPECT_THROW(alert->addAction(UIAlertAction::make("Close", UIAlertActionStyle::cancel)), objc::Exception);
    EXPECT_EQ(alert->actions().size(), 1u);
    auto sheet = UIAlertController::make("S", "", UIAlertControllerStyle::actionSheet);
    EXPECT_THROW(sheet->addTextField(), objc::Exception);
    EXPECT_THROW(drive::answerAlert("Cancel"), std::logic_error) << "nothing presented yet";
}

}  // namespace
