// wandora-skin: draws every skin picture of the application into a folder.
//
//   wandora-skin OUTPUT_DIR
//
// Names ending in ".png" are written as PNG, ".jpg" as JPEG. The program
// fails (exit status 1) when a drawing comes out empty or of the wrong size,
// or when a file cannot be written or read back.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstdio>
#include <set>
#include <string>

#include "Skin.h"

namespace {

constexpr double kPixelsPerPoint = 2.0;

// Blank when every pixel is the same (fully transparent included).
bool isBlank(const QImage& image) {
  const QRgb first = image.pixel(0, 0);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != first) return false;
  return true;
}

std::string render(const skin::Entry& entry, const QDir& out) {
  const QString name = QString::fromUtf8(entry.name);
  const bool jpeg = name.endsWith(QLatin1String(".jpg"));
  if (!jpeg && !name.endsWith(QLatin1String(".png"))) return "name ends neither in .png nor in .jpg";
  if (entry.pixels.isEmpty()) return "empty size in the table";

  QImage image(entry.pixels, QImage::Format_ARGB32_Premultiplied);
  // JPEG keeps no transparency: start from white so uncovered corners stay light.
  image.fill(jpeg ? Qt::white : Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(kPixelsPerPoint, kPixelsPerPoint);
    entry.draw(painter, QSizeF(entry.pixels) / kPixelsPerPoint);
  }
  if (image.size() != entry.pixels) return "drawing has the wrong size";
  if (isBlank(image)) return "drawing is empty";

  const QString path = out.filePath(name);
  const char* format = jpeg ? "JPEG" : "PNG";
  const QImage toSave = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
  if (!toSave.save(path, format, jpeg ? 92 : -1)) return "cannot write " + path.toStdString();

  QImageReader reader(path);
  const QByteArray expected = jpeg ? "jpeg" : "png";
  if (reader.format() != expected) return "file read back is not " + expected.toStdString();
  if (reader.size() != entry.pixels) return "file read back has the wrong size";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  // Only QImage and QPainter are used; no display is needed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  // Labelled pictures need a Chinese font; without it they would come out as boxes.
  if (!QFontDatabase::families().contains(QStringLiteral("Noto Sans CJK SC"))) {
    std::fprintf(stderr, "wandora-skin: the font \"Noto Sans CJK SC\" (package fonts-noto-cjk) is missing\n");
    return 1;
  }

  QDir out(QString::fromLocal8Bit(argv[1]));
  if (!out.exists() && !QDir().mkpath(out.path())) {
    std::fprintf(stderr, "wandora-skin: cannot create %s\n", argv[1]);
    return 1;
  }

  int failures = 0;
  int written = 0;
  std::set<std::string> seen;
  for (const auto& entry : skin::entries()) {
    std::string problem;
    if (!seen.insert(entry.name).second)
      problem = "listed twice";
    else
      problem = render(entry, out);
    if (problem.empty()) {
      ++written;
    } else {
      ++failures;
      std::fprintf(stderr, "wandora-skin: %s: %s\n", entry.name, problem.c_str());
    }
  }
  std::printf("wandora-skin: wrote %d pictures to %s\n", written, argv[1]);
  return failures == 0 ? 0 : 1;
}
