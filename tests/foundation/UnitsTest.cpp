// Length units, sky directions and frame matrices.

#include <foundation/Units.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

Vector3f unitOf(const SkyDirection& d)
{
    return Vector3f(d.unitVector());
}

double angleDegrees(const Vector3d& a, const Vector3d& b)
{
    return std::acos(std::min(1.0, a.dot(b) / (a.length() * b.length()))) * 180.0 / M_PI;
}

Vector3d fromRaDec(double raDeg, double decDeg)
{
    const double r = raDeg * M_PI / 180, de = decDeg * M_PI / 180;
    return { std::cos(de) * std::cos(r), std::cos(de) * std::sin(r), std::sin(de) };
}

} // namespace

// The literals in the header must be what their defining rules compute.
TEST(Units, ComputedLiteralsMatchTheirRules)
{
    EXPECT_EQ(PC_M, AU_M / std::sin(ARCSEC_RAD));
    EXPECT_EQ(kCosObliquity, std::cos(OBLIQUITY));
    EXPECT_EQ(kSinObliquity, std::sin(OBLIQUITY));

    const Vector3f c = unitOf(GALACTIC_CENTER), p = unitOf(GALACTIC_NORTH_POLE);
    EXPECT_EQ(kGalacticCenterAxis, c);
    EXPECT_EQ(kGalacticPoleAxis, p);
    // y = p x c with float arithmetic.
    const float yx = p.y * c.z - p.z * c.y, yy = p.z * c.x - p.x * c.z, yz = p.x * c.y - p.y * c.x;
    EXPECT_EQ(kGalacticYAxis, Vector3f(yx, yy, yz));
}

TEST(Units, LengthRatios)
{
    struct Row {
        const char* name;
        double value, expected, tol;
    } rows[] = {
        { "AU_KM", AU_KM, 149597872.0, 0 },
        { "LY_KM", LY_KM, 9460730822656.0, 0 },
        { "INV_AU_KM", INV_AU_KM, 6.68458710606501e-09, 1e-20 },
        { "INV_LY_KM", INV_LY_KM, 1.057000827467923e-13, 1e-24 },
        { "PC_KM", PC_KM, 30856775204864.0, 0 },
        { "INV_PC_KM", INV_PC_KM, 3.240779227e-14, 1e-22 },
        { "AU_PC", AU_PC, 4.848137e-06, 1e-12 },
        // A float: 206264.8125, not the 206264.806 of PC_M / AU_M.
        { "PC_AU", PC_AU, 206264.8125, 0 },
        { "PC_LY", PC_LY, 3.2615638, 1e-6 },
        { "LY_PC", LY_PC, 0.3066014, 1e-7 },
        { "AU1000_PC", AU1000_PC, 0.004848137, 1e-9 },
        { "AU400_PC", AU400_PC, 0.0019392548, 1e-10 },
        { "lightYearInParsecs", lightYearInParsecs, LY_PC, 0 },
    };
    for (const Row& r : rows)
        EXPECT_NEAR(r.value, r.expected, r.tol) << r.name;
    EXPECT_NEAR(PC_M / AU_M, 206264.806, 1e-3);
    // The light-year scale radius is the float LY_PC widened.
    EXPECT_EQ(double(LY_PC), 0.3066014051437378);
}

TEST(Units, SexagesimalDeclinations)
{
    EXPECT_NEAR(GALACTIC_NORTH_POLE.dec, 27.133333, 1e-5);
    EXPECT_NEAR(GALACTIC_CENTER.dec, -29.007797, 1e-5);
    SkyDirection d;
    d.setDeclination({ 0, -5, 30, 0 }); // negative flag clear: minutes add even to negative degrees
    EXPECT_NEAR(d.dec, -4.5, 1e-6);
    d.setDeclination({ 1, 0, 30, 36 });
    EXPECT_NEAR(d.dec, -0.51, 1e-6);
    EXPECT_NEAR(SkyDirection::hoursToDegrees(17, 45, 40.04f), 266.41683, 1e-4);
}

TEST(Units, ObliquityFrames)
{
    for (const Matrix3d* m : { &EQ_TO_ECL, &ECL_TO_EQ }) {
        const Matrix3d id = m->multiply(m->transposed());
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(id.m[i], (i % 4 == 0) ? 1.0 : 0.0, 1e-15) << i;
    }
    // The north celestial pole lies 23.44 degrees from the ecliptic pole towards ecliptic
    // longitude 90 degrees: in the ecliptic frame at (0, sin e, cos e).
    const Vector3d ncp = EQ_TO_ECL.transform({ 0, 0, 1 });
    EXPECT_NEAR(ncp.y, 0.3977677837562603, 1e-15);
    EXPECT_NEAR(ncp.z, 0.9174861253477531, 1e-15);
    // The June solstice point (RA 6h, Dec +obliquity) lies on the ecliptic at longitude 90.
    const Vector3d solstice = EQ_TO_ECL.transform(fromRaDec(90, 23.43870583));
    EXPECT_NEAR(solstice.x, 0, 1e-12);
    EXPECT_NEAR(solstice.y, 1, 1e-9);
    EXPECT_NEAR(solstice.z, 0, 1e-9);
    EXPECT_EQ(&equatorialToEclipticMatrix, &EQ_TO_ECL);
    EXPECT_EQ(ECL_TO_EQ, EQ_TO_ECL.transposed());
}

TEST(Units, GalacticFrames)
{
    // Rounded values of GAL_TO_ECL.
    const double expected[9] = { -0.05465715, 0.49405062, -0.86765945, -0.99371134, -0.11196620, -0.00018537,
        -0.09772603, 0.86219291, 0.49715898 };
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(GAL_TO_ECL.m[i], expected[i], 1e-7) << i;
    EXPECT_EQ(ECL_TO_GAL, GAL_TO_ECL.transposed());
    EXPECT_EQ(EQ_TO_GAL, GAL_TO_EQ.transposed());
    EXPECT_EQ(&galacticToSceneMatrix, &GAL_TO_ECL);

    // Nearly orthonormal; the first and third columns are not quite perpendicular because the
    // two defining directions are 90.056 degrees apart.
    EXPECT_NEAR(GAL_TO_ECL.column(0).dot(GAL_TO_ECL.column(2)), -0.00098, 1e-5);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(GAL_TO_ECL.column(i).length(), 1.0, 1e-3) << i;
    EXPECT_NEAR(GAL_TO_ECL.column(0).dot(GAL_TO_ECL.column(1)), 0.0, 1e-3);

    // The galactic centre in the scene frame.
    const Vector3d gc = GAL_TO_ECL.transform({ 1, 0, 0 });
    EXPECT_NEAR(gc.x, -0.0547, 1e-4);
    EXPECT_NEAR(gc.y, -0.9937, 1e-4);
    EXPECT_NEAR(gc.z, -0.0977, 1e-4);

    // Galactic x and z land within 0.1 degree of the published J2000 directions of the centre
    // and the north pole (Liu, Zhu & Zhang 2011, A&A 526, A16: GC RA 266.40510, Dec -28.93617;
    // NGP RA 192.85948, Dec 27.12825). The frame's own directions are older round values.
    EXPECT_LT(angleDegrees(GAL_TO_EQ.transform({ 1, 0, 0 }), fromRaDec(266.40510, -28.93617)), 0.1);
    EXPECT_LT(angleDegrees(GAL_TO_EQ.transform({ 0, 0, 1 }), fromRaDec(192.85948, 27.12825)), 0.02);
    EXPECT_LT(
        angleDegrees(GAL_TO_ECL.transform({ 0, 0, 1 }), EQ_TO_ECL.transform(fromRaDec(192.85948, 27.12825))),
        0.02);
}
