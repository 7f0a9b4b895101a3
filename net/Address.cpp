#include "net/Address.h"
