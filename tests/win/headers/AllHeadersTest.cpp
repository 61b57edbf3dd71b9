// Every header of the project, of every layer, compiles in one unit: the build
// adds a generated unit that includes them all. A form and the message
// window's buttons share one modal result.
#include "framework/Form.h"
#include "model/Prompts.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace corvale;

TEST(AllHeaders, FormsTakeTheMessageButtonsResults)
{
    static_assert(std::is_same_v<decltype(std::declval<TForm &>().ModalResult()), TModalResult>);
    TForm form(nullptr);
    for (const TMessageButtonInfo &b : MessageButtonInfo) {
        form.SetModalResult(b.Result);
        EXPECT_EQ(form.ModalResult(), b.Result) << b.Caption;
    }
}
