#pragma once
// Files dropped from a file manager arrive as a list of URLs.

#include <string>
#include <vector>

class QMimeData;

namespace ms {

// The local files of a drop, in the order they were dropped, as the bytes
// the file system names them by. Other URLs (web addresses) are left out.
std::vector<std::string> DroppedLocalFiles(const QMimeData& data);

}  // namespace ms
