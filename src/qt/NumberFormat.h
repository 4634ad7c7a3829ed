#pragma once

namespace qt {

// Qt's application object adopts the user's locale for the C library as it
// starts (setlocale(LC_ALL, "")). The app writes and reads numbers for the
// guide server, the map services and its own texts with the C library, which
// must keep "." as the decimal point whatever language the traveller's
// desktop speaks. Call this right after the application object is made.
void keepCNumberFormat();

}  // namespace qt
