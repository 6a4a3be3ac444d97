#pragma once
// The Lua links of the UI browser.
//
// The program's own pages (the "ui" folder of the working folder) drive the scene through links of
// the form "vlnp://<Lua chunk>". A script in a JavaScript world of its own, which the page's
// scripts cannot reach, catches the user's clicks on such links in the main frame, stops the
// navigation and hands the link's text to the browser (UIWebView.h). The browser runs it only while
// the page shows a local file in the "ui" folder; every other way to such an address (a remote
// page, another local page, a frame, a redirect, a page script) is cancelled and logged, and
// nothing runs.

#include <QUrl>

#include <string>

// Whether an address is a Lua link: it starts with "vlnp://" (letter case counts).
bool isLuaLink(const QString& address);
// The Lua chunk of a link: the trailing "/" removed, "vlnp://" dropped, the rest in CP932 ('?' for
// what has no CP932 form). Nothing is unescaped: the chunk is the link's text.
std::string luaLinkChunk(const QString& address);
// The page the browser's `navigate` opens: an address that starts with "http" as it is, any other
// the file of that path below the working folder.
QUrl navigationUrl(const QString& address);
// An address typed in the address line or kept as a favourite, read as a user would mean it,
// relative to the working folder.
QUrl userInputUrl(const QString& text);
// Whether a URL is a local file in the working folder's "ui" folder or below it (links resolved).
bool isUiPage(const QUrl& url);
// Whether a link clicked on `documentUrl` while the browser shows `pageUrl` may run: both are
// pages in the "ui" folder. A refusal is logged.
bool mayRunLink(const QString& address, const QString& documentUrl, const QUrl& pageUrl);
