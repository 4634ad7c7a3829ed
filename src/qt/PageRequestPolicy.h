#pragma once

#include <QString>
#include <QUrl>
#include <QWebEngineUrlRequestInterceptor>

namespace qt {

// What a page shown from the application's own folder may fetch: the files
// of its own folder, the pictures the application stored (comment authors'
// pictures are handed to the pages as local files) and pictures from the
// network (the weather icons). Remote scripts, style sheets, fonts and
// requests, and any other local file, are refused. Which pages are shown and
// where the page goes is the screen's decision (navigation requests), so
// frames and pages loaded from the network are left alone here.
class PageRequestPolicy : public QWebEngineUrlRequestInterceptor {
 public:
  PageRequestPolicy(QString pictureFolder, QObject* parent);

  // The rule itself: `page` is the address of the document asking.
  static bool allows(const QUrl& page, const QString& pictureFolder, const QUrl& request,
                     QWebEngineUrlRequestInfo::ResourceType type);

  void interceptRequest(QWebEngineUrlRequestInfo& info) override;

 private:
  QString pictureFolder_;
};

}  // namespace qt
