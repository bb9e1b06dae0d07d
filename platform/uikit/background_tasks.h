#pragma once
// Background tasks: after the app leaves the screen it has 30 seconds on the platform clock to finish what it
// asked time for; then every task still running hears its expiration handler. While active the time left is
// unbounded. The methods are UIApplication's (beginBackgroundTaskWithExpirationHandler:, endBackgroundTask:,
// backgroundTimeRemaining), sent through application.h.

inline constexpr unsigned long UIBackgroundTaskInvalid = 0;

namespace uikit {

inline constexpr double kBackgroundTimeAllowance = 30;

}  // namespace uikit
