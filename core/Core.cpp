#include <core/Core.h>

#include <core/Script.h>

#include <GL/gl.h>

void Core::startup()
{
    glEnable(GL_DEPTH_TEST);
}

void Core::idle()
{
}

void Core::update()
{
    Script::instance()->tick();
}

void Core::paint()
{
    glViewport(0, 0, m_width, m_height);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Core::resize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void Core::shutdown()
{
}

void Core::mouseButton(int button, bool pressed, int x, int y)
{
    dragButton = pressed ? button : 0;
    pressX = x;
    pressY = y;
}

void Core::mouseDoubleClick(int x, int y)
{
}

bool Core::mouseMove(int x, int y)
{
    return false;
}

void Core::wheel(int delta, int x, int y)
{
}
