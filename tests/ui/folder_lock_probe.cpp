// Takes a settings folder's lock as the window does at its start, prints "taken", "held" or
// "unavailable", and keeps what it took until its standard input ends: many of these started at
// once show how many windows would have opened.
//   folder_lock_probe LOCK_PATH

#include "ui/folder_lock.h"

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: folder_lock_probe LOCK_PATH\n", stderr);
        return 2;
    }
    const FolderLock lock(argv[1]);
    switch (lock.Result()) {
    case FolderLock::State::Taken: std::puts("taken"); break;
    case FolderLock::State::Held: std::puts("held"); break;
    case FolderLock::State::Unavailable: std::puts("unavailable"); break;
    }
    std::fflush(stdout);
    for (std::string line; std::getline(std::cin, line);) {}
    return 0;
}
