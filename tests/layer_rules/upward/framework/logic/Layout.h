#pragma once
#include "framework/Canvas.h"
