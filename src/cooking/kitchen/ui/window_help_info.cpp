#include "cooking/kitchen/ui/window_help_info.h"

REGISTER_COMPONENT(Window_Help_Info);
