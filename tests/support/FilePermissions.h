#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// Root passes every file permission check through two capabilities. Without
// them it is held to a file's mode bits like any owner, so a test of an
// unreadable file or a read-only folder fails for root as for anyone. The
// capabilities are dropped for good from the calling thread and every thread
// and process it starts afterwards; call this before the test starts any.
// False when the system refuses.
inline bool HoldToFilePermissions() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct sets[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, sets) != 0) return false;
    constexpr __u32 kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    sets[0].effective &= ~kOverrides;
    sets[0].permitted &= ~kOverrides;
    sets[0].inheritable &= ~kOverrides;
    return syscall(SYS_capset, &header, sets) == 0;
}
