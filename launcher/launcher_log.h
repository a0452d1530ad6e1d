#pragma once
// The launcher's progress lines on standard error ("Korvath: ..."): start-up
// and shutdown steps, plug-in load results and the tabs made. printf format.
void KvLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
