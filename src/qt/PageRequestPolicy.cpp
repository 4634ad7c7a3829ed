#include "qt/PageRequestPolicy.h"

#include <QDir>

namespace qt {
namespace {

// Whether `file` (a local path) lies inside `folder`, after "." and ".."
// are resolved, so that a relative reference cannot climb out of it.
bool inside(const QString& file, const QString& folder) {
  if (folder.isEmpty()) return false;
  QString root = QDir::cleanPath(folder);
  if (!root.endsWith('/')) root += '/';
  return QDir::cleanPath(file).startsWith(root);
}

// The folder of a document address: everything up to its last "/".
QString folderOf(const QUrl& page) {
  const QString path = page.toLocalFile();
  const auto slash = path.lastIndexOf('/');
  return slash < 0 ? QString() : path.left(slash + 1);
}

}  // namespace

PageRequestPolicy::PageRequestPolicy(QString pictureFolder, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), pictureFolder_(std::move(pictureFolder)) {}

bool PageRequestPolicy::allows(const QUrl& page, const QString& pictureFolder, const QUrl& request,
                               QWebEngineUrlRequestInfo::ResourceType type) {
  using Info = QWebEngineUrlRequestInfo;
  if (!page.isLocalFile()) return true;  // a page from the network keeps the browser's own rules
  if (type == Info::ResourceTypeMainFrame || type == Info::ResourceTypeSubFrame) return true;
  const QString scheme = request.scheme();
  const bool picture = type == Info::ResourceTypeImage;
  if (scheme == "http" || scheme == "https") return picture;
  if (scheme == "data") return true;
  if (request.isLocalFile()) {
    const QString file = request.toLocalFile();
    return inside(file, folderOf(page)) || (picture && inside(file, pictureFolder));
  }
  return false;
}

void PageRequestPolicy::interceptRequest(QWebEngineUrlRequestInfo& info) {
  if (!allows(info.firstPartyUrl(), pictureFolder_, info.requestUrl(), info.resourceType())) info.block(true);
}

}  // namespace qt
