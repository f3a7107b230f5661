#pragma once
#include "app/workspace.h"
