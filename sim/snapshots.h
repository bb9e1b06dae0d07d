#pragma once
// Pictures of the phone's screen: `snapshot FILE` writes one on request; with --snapshots DIR every screen
// the transcript prints (and every screenshot taken) is written too, numbered in transcript order.
#include <filesystem>
#include <optional>
#include <string_view>

class UIImage;
class UIWindow;

namespace sim {

// `resumed`: the simulator started again by a restart, so numbering goes on after the pictures already there.
void setSnapshotFolder(std::optional<std::filesystem::path> folder, bool resumed = false);
// The key window as the screen shows it, presented screens included, at the screen's scale.
UIImage& drawScreen(UIWindow& window);
// Writes `picture` as a PNG file; says where.
void writePNG(const UIImage& picture, const std::filesystem::path& file);
// With a snapshot folder: `picture` as the next numbered file there, named after `what`. Without: nothing.
void writePicture(const UIImage& picture, std::string_view what);
// The same for the screen as it shows now; drawn only when there is a folder to write it to.
void writeScreenPicture(UIWindow& window, std::string_view what);

}  // namespace sim
