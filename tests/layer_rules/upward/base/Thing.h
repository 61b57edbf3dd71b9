#include "../model/Document.h"
