/*
 * Builds the per-frame RenderContext. setupFrameView sets the camera's scale and pose for the
 * camera mode, then renderFrameContext copies time, viewport, frustum and derived widths into the
 * context, applies the approach tilt to the context's own copy of the camera, and composes the eye
 * pose and the world-to-eye matrix. The near and far frustum calls swap the view volume between
 * passes. frameContext and drawnContext are two separate function-local statics; nothing here
 * copies one into the other.
 */
#include <core/render/RenderContext.h>

#include <core/model/ScreenConfig.h>
#include <core/model/ViewParameters.h>
#include <foundation/Units.h>

#include <cmath>
#include <numbers>

void RenderContext::useNearFrustum(const ScreenConfig& screen)
{
    frustum = screen.screenFrustum(viewportWidth, viewportHeight);
    nearPass = 1;
}

void RenderContext::useNearFrustum()
{
    useNearFrustum(screenConfig());
}

void RenderContext::useFarFrustum(const ScreenConfig& screen)
{
    frustum = screen.farScreenFrustum(viewportWidth, viewportHeight);
    nearPass = 0;
}

void RenderContext::useFarFrustum()
{
    useFarFrustum(screenConfig());
}

double RenderContext::zoom() const
{
    return double(viewWidth);
}

double approachTiltBlend(double distance, double radius)
{
    // Negated comparisons also turn a NaN distance or radius into 0. Example: r = 1, d = 1.5 gives
    // a0 of about 0.5248, asin(0.668) of about 0.7313, x of about 0.197, and blend 2x^2 of about
    // 0.078.
    if (!(radius > 0.0) || !(distance < 2.0 * radius))
        return 0.0;
    if (distance < 1.002 * radius)
        return 1.0;
    const double a0 = std::asin(1.002 * radius / (2.0 * radius));
    // x runs from 0 at d = 2r to 1 at d = 1.002r; the two quadratic halves meet at 0.5 with
    // matching slope.
    const double x = (std::asin(1.002 * radius / distance) - a0) / (std::numbers::pi / 2.0 - a0);
    return x <= 0.5 ? 2.0 * x * x : 1.0 - 2.0 * (1.0 - x) * (1.0 - x);
}

void renderFrameContext(RenderContext& ctx, const Viewpoint& camera, int width, int height,
    const FrameView& view, const ScreenConfig& screen, const ViewParameters& params)
{
    ctx.jd = view.jd;
    ctx.camera = camera;
    ctx.scale = camera.scale();
    ctx.lookPosition = view.lookPosition;
    ctx.viewWidth = float(params.scaledScreenWidth() / ctx.scale);
    ctx.skyRadius = params.skyRadius();
    ctx.fov = params.fieldOfView();
    ctx.viewportWidth = width;
    ctx.viewportHeight = height;
    ctx.frustum = screen.screenFrustum(width, height);
    ctx.language = displayLanguage();
    ctx.pixelSize = params.pixelSize(width, height);
    ctx.textScale = view.fontScale * 1.2f;

    // Approach tilt: during the last radius of a descent onto a body the space view swings about
    // the camera's right axis into the horizon view.
    if (view.freeFlight && view.targetIsBody && !view.surfaceView) {
        const double d = (view.targetPosition - camera.position()).length();
        const double b = approachTiltBlend(d, view.apparentRadius);
        if (b > 0.0) {
            // At full blend the turn is viewAltitude + 90 degrees about the camera's right axis.
            const double angle = b * (double(params.viewAltitude()) + 90.0) * kDegreesToRadians;
            const Quaterniond tilt = Quaterniond::fromAxisAngle(angle, camera.right());
            // Only ctx.camera is turned; the caller's camera keeps its pose.
            ctx.camera.setOrientation(tilt * camera.orientation());
        }
    }

    ctx.eye = ctx.camera;
    ctx.eye.setOrientation(ctx.camera.orientation() * screen.screenOrientation());

    const Matrix3d cInv = ctx.camera.orientation().inverse().toMatrix();
    const Matrix3d vInv = screen.viewRotation().inverse().toMatrix();
    const Matrix3d sInv = screen.screenOrientation().inverse().toMatrix();
    Matrix3d scaled = cInv;
    scaled.scale(ctx.scale);
    // The scale is folded into the camera rotation before the view and screen rotations. The
    // translation maps the eye position through the same chain and then subtracts the screen
    // position, which eyePoint undoes.
    ctx.viewMatrix = sInv * (vInv * scaled);
    ctx.viewTranslation = sInv * (vInv * (-(scaled * ctx.eye.position())) - screen.screenPosition());
}

void setupFrameView(RenderContext& ctx, int width, int height, const FrameView& view, Viewpoint& camera,
    const ScreenConfig& screen, const ViewParameters& params)
{
    const double scale
        = view.freeFlight ? params.screenWidthPerZoom() : params.scaledScreenWidth() / double(INV_PC_KM);
    // A zero screen width gives 0 or a non-finite value, which is skipped so the camera keeps its
    // previous scale.
    if (std::isfinite(scale) && scale > 0.0)
        camera.setScale(scale);
    if (view.freeFlight) {
        // ObjZ is a GL distance; dividing by the scale turns it into parsecs in front of the look
        // position.
        camera.placeBehind(view.lookPosition, double(screen.geometry().objZ) / camera.scale());
    } else {
        camera.setPosition(view.lookPosition);
        camera.setOrientation(view.groundOrientation);
    }
    renderFrameContext(ctx, camera, width, height, view, screen, params);
}

void setupFrameView(RenderContext& ctx, int width, int height, const FrameView& view)
{
    setupFrameView(ctx, width, height, view, viewpoint(), screenConfig(), viewParameters());
}

RenderContext& frameContext()
{
    static RenderContext ctx;
    return ctx;
}

RenderContext& drawnContext()
{
    static RenderContext ctx;
    return ctx;
}
