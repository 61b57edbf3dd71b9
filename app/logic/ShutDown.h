#pragma once
// The main window's end in order: the steps that save (the document under
// automatic saving, the settings) may each fail without stopping the others,
// and the steps that release (the document, the hot keys, the alarm list,
// the data module, the instance objects) always run, in their order, after
// them. The first failure's text is returned for the error box, shown once
// everything is released; empty when nothing failed.
#include <functional>
#include <initializer_list>
#include <string>

namespace corvale {

std::string RunShutDown(std::initializer_list<std::function<void()>> Save,
                        std::initializer_list<std::function<void()>> Release);

} // namespace corvale
