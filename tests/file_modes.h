#pragma once

// Read-only files and folders as a user meets them, also when the tests run as root: root
// passes over a file's mode bits by its capabilities to override them, which these helpers
// lower. Without those capabilities (any other user) they change nothing.
#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zanto::test {

inline constexpr int kFileOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// For the life of the object this thread obeys the mode bits (the capabilities leave its
// effective set and come back from the permitted one).
class FileModesHold {
  public:
    FileModesHold() {
        if (syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        for (int cap : kFileOverrides) lowered[cap / 32].effective &= ~(1u << (cap % 32));
        lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~FileModesHold() {
        if (lowered_) syscall(SYS_capset, &header_, saved_);
    }
    FileModesHold(const FileModesHold&) = delete;
    FileModesHold& operator=(const FileModesHold&) = delete;

  private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

// In a child between fork and exec: the program it runs obeys the mode bits (root's
// capabilities after exec come from the bounding set, which loses them here).
inline void obeyFileModesAfterExec() {
    for (int cap : kFileOverrides) prctl(PR_CAPBSET_DROP, cap, 0, 0, 0);
}

}  // namespace zanto::test
