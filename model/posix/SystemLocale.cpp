// Native builds serve tests and tools only: they use the English names.
#include "model/Locale.h"

namespace corvale {

TFormatSettings SystemFormatSettings() { return EnglishFormatSettings(); }

} // namespace corvale
