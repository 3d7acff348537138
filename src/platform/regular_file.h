// Opening a data file (driver, picture, print file) so that only a regular file is ever read: a
// FIFO would block the program for ever and a device might do anything when read.
#pragma once

namespace dwellkit::platform {

// Opens path read-only and close-on-exec when it is a regular file. The open itself cannot block
// (O_NONBLOCK, cleared again afterwards). Returns -1 otherwise: errno ENOENT for anything that is
// not a regular file, else the reason it could not be opened (EACCES for an unreadable file).
int open_regular_file(const char* path);

}  // namespace dwellkit::platform
