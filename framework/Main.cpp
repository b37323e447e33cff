/*
 * Records a timing mark before AfxWinMain, whose result becomes the exit code.
 */
#include "AppMain.h"
#include "core/TimingMarks.h"

int main(int argc, char** argv) {
  TimingMark("main");
  return AfxWinMain(argc, argv);
}
