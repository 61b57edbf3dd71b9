#pragma once
// The error of the document's lists when asked for an item they do not have.
#include "base/ListError.h"
