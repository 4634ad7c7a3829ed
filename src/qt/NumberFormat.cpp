#include "qt/NumberFormat.h"

#include <clocale>

namespace qt {

void keepCNumberFormat() {
  std::setlocale(LC_NUMERIC, "C");
}

}  // namespace qt
