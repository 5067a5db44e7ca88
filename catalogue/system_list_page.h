// The system list page: loads the server's list (catalogue's back end) and
// fills 超级列表框EX1 row by row, or shows the failure in 标签EX15. Runs on
// the pre-install backup's worker or, from the refresh button, on the main
// thread; a second load while one runs is refused by the back end.
#pragma once

void LoadSystemList();
