#include "AppMain.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
