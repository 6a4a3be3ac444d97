/*
 * Keeps the installed mirror sender and the network-slave flag; both start null and false.
 */
#include <core/SyncSender.h>

namespace {
SyncSender* sender = nullptr;
bool slave = false;
} // namespace

SyncSender* mirrorSender()
{
    return sender;
}

void setMirrorSender(SyncSender* s)
{
    sender = s;
}

bool isNetworkSlave()
{
    return slave;
}

void setNetworkSlave(bool on)
{
    slave = on;
}
