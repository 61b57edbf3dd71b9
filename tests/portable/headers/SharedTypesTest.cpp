// The portable headers of every layer compile together (the build adds a unit
// that includes them all), and the types two layers share are one type.
#include "base/ModalResult.h"
#include "base/ReadError.h"
#include "controls/logic/FrameSettings.h"
#include "model/CVStream.h"
#include "model/Prompts.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace corvale;

static_assert(std::is_same_v<decltype(TMessageButtonInfo::Result), TModalResult>);

TEST(SharedTypes, OneReadErrorForDocumentsAndStoredControlProperties)
{
    // A caller that loads a document with control layouts in it catches one
    // error for both readers.
    TByteStream document;
    EXPECT_THROW(document.ReadUInt32(), EReadError) << "past the end of a document";
    TReader layout({});
    EXPECT_THROW(layout.ReadBoolean(), EReadError) << "past the end of stored properties";
}
