/*
 * Runs the saving steps, then the releasing ones, and returns the text of the first failed save.
 */
#include "app/logic/ShutDown.h"

#include <exception>

namespace corvale {

std::string RunShutDown(std::initializer_list<std::function<void()>> Save,
                        std::initializer_list<std::function<void()>> Release)
{
    std::string error;
    for (const auto &step : Save) {
        try {
            step();
        } catch (const std::exception &e) {
            // Only the first message is kept; a later failure, often a consequence, does not
            // replace it.
            if (error.empty())
                error = e.what();
        } catch (...) {
            if (error.empty())
                error = "The program could not save everything before it ended.";
        }
    }
    for (const auto &step : Release)
        step();
    return error;
}

} // namespace corvale
