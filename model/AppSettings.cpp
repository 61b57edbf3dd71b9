#include "model/AppSettings.h"

namespace corvale {

TAppSettings AppSettings;

} // namespace corvale
