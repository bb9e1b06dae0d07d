#pragma once
// A repeating timer on the main queue, as the platform's timer sources are: the first fire after `first`
// seconds, then every `interval`, each allowed `leeway` late (the clock here fires on time). Fires that fall
// while the app is suspended are skipped. The timer runs until cancelled; dropping the handle does not stop
// it.
#include <atomic>
#include <functional>
#include <memory>

namespace device {

class RepeatingTimer : public std::enable_shared_from_this<RepeatingTimer> {
public:
    static std::shared_ptr<RepeatingTimer> start(double first, double interval, double leeway,
                                                 std::function<void()> handler);

    // No fire begins after this returns (when called on the main queue, which runs the fires).
    void cancel();
    bool isCancelled() const;
    double interval() const { return interval_; }
    double leeway() const { return leeway_; }

private:
    struct Private {};

public:
    RepeatingTimer(Private, double interval, double leeway, std::function<void()> handler);

private:
    void schedule(double deadline);

    const double interval_, leeway_;
    std::function<void()> handler_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace device
