#pragma once
// The descriptions the file tools put in their error records, as the user reads them.
namespace zn::fileTexts {

inline constexpr const char* kCannotCreateArchive = "无法创建压缩文件";
inline constexpr const char* kPackingFailed = "压缩过程失败";
inline constexpr const char* kCannotOpenArchive = "无法打开压缩文件";
inline constexpr const char* kExtractionFailed = "解压失败，文件可能损坏或无权限";
inline constexpr const char* kFolderExists = "文件夹已存在";
inline constexpr const char* kSameSourceAndDestination = "源路径与目标路径相同";
inline constexpr const char* kIntoItself = "不能把文件夹复制或移动到它自身或它的子文件夹中";
inline constexpr const char* kInvalidName = "名称无效";
inline constexpr const char* kNoLiveFolder = "找不到 Documents 或 Library 目录";
inline constexpr const char* kInvalidArchiveName = "存档名称无效";
inline constexpr const char* kNoSuchArchive = "存档不存在";
inline constexpr const char* kArchiveFolderNotRemoved = "未能删除存档目录，请检查文件占用或权限";

}  // namespace zn::fileTexts
