#pragma once
// `zephyrnook-sim files …`: the sandbox file tools from the command line, reached through the runtime
// as the module offers them, so the module must be loaded first.
//   files pack ARCHIVE PATH...    files unpack ARCHIVE DEST    files list FOLDER
// `argv` starts after the word "files"; prints the operation's error text and returns non-zero on failure.
int runFilesCommand(int argc, char** argv);
