/*
 * Picks the local files out of a drop's URLs and encodes each path for the file system.
 */
#include "ui/window/dropped_files.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

namespace ms {

std::vector<std::string> DroppedLocalFiles(const QMimeData& data)
{
    std::vector<std::string> files;
    // A drop without URLs, such as dragged text, gives an empty list, which MainWindow does not
    // accept.
    if (!data.hasUrls()) return files;
    for (const QUrl& url : data.urls()) {
        if (!url.isLocalFile()) continue;
        const QByteArray name = QFile::encodeName(url.toLocalFile());
        if (!name.isEmpty()) files.emplace_back(name.constData(), static_cast<size_t>(name.size()));
    }
    return files;
}

}  // namespace ms
