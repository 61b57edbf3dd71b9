#pragma once
#include "base/Geometry.h"
#include "framework/logic/Layout.h"
