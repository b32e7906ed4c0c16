#pragma once

/// Refills the task strip over the merge board, if one is shown.
void ReloadBoardTasks();
