#include "platform/dispatch/operation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/objc/ref.h"

namespace dispatch {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

bool flag(const Operation& operation, std::string_view key) {
    if (key == Operation::executingKey) return operation.isExecuting();
    if (key == Operation::finishedKey) return operation.isFinished();
    return operation.isCancelled();
}

// Notes every announcement with the value of the flag at that moment: before a change it still shows
// the old value, after it the new one.
void noteChanges(Operation& operation, std::vector<std::string>& notes) {
    operation.addObserver([&notes](Operation& changed, std::string_view key, Operation::Change change) {
        notes.push_back(std::string(change == Operation::Change::will ? "will " : "did ") + std::string(key) +
                        "=" + (flag(changed, key) ? "yes" : "no"));
    });
}

class NotingOperation : public Operation {
public:
    explicit NotingOperation(std::vector<std::string>& notes) : notes_(notes) {}

    void main() override { notes_.push_back(isExecuting() ? "main while executing" : "main while idle"); }

private:
    std::vector<std::string>& notes_;
};

TEST(Operation, StartRunsMainBetweenExecutingAndFinishedAndAnnouncesEachChange) {
    std::vector<std::string> notes;
    const auto operation = objc::Ref<Operation>::adopt(new NotingOperation(notes));
    noteChanges(*operation, notes);

    operation->start();

    EXPECT_THAT(notes, ElementsAre("will isExecuting=no", "did isExecuting=yes", "main while executing",
                                   "will isExecuting=yes", "did isExecuting=no", "will isFinished=no",
                                   "did isFinished=yes"));
    EXPECT_FALSE(operation->isCancelled());
}

TEST(Operation, ACancelledOperationFinishesWithoutRunningMain) {
    std::vector<std::string> notes;
    const auto operation = objc::Ref<Operation>::adopt(new NotingOperation(notes));
    noteChanges(*operation, notes);

    operation->cancel();
    operation->cancel();
    operation->start();

    EXPECT_TRUE(operation->isCancelled());
    EXPECT_THAT(notes, ElementsAre("will isCancelled=no", "did isCancelled=yes", "will isFinished=no",
                                   "did isFinished=yes"));
}

TEST(Operation, StartingTwiceOrBeforeItIsReadyIsRefused) {
    const auto finished = objc::Ref<Operation>::adopt(new Operation);
    finished->start();
    EXPECT_THROW(finished->start(), std::logic_error);

    class NeverReady : public Operation {
    public:
        bool isReady() const override { return false; }
    };
    const auto notReady = objc::Ref<Operation>::adopt(new NeverReady);
    EXPECT_THROW(notReady->start(), std::logic_error);
    EXPECT_FALSE(notReady->isExecuting());
}

TEST(Operation, ARemovedObserverHearsNothingMore) {
    const auto operation = objc::Ref<Operation>::adopt(new Operation);
    std::vector<std::string> heard;
    const auto id = operation->addObserver(
        [&](Operation&, std::string_view key, Operation::Change) { heard.emplace_back(key); });
    operation->removeObserver(id);

    operation->start();
    EXPECT_THAT(heard, IsEmpty());
    EXPECT_THROW(operation->addObserver(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace dispatch
