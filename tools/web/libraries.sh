# The recipe of the browser build's libraries, sourced by setup.sh with `work` (an empty
# folder for sources and builds), `prefix` (where they are installed) and `sandbox` (apt's
# options for downloading) set. A change here makes setup.sh build them anew.

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
jobs=$(( $(nproc) < 6 ? $(nproc) : 6 ))

# Every library is optimised for size and left for the game's link to optimise as one program
# (link-time optimisation): the page's start waits for the program's download, and the game's
# frames cost little either way.
size_flags="-Oz -flto -DNDEBUG"

# fetch SOURCE-PACKAGE: unpacks the package's source under $work/src and prints its folder.
fetch() {
  # As root the download runs as root too: apt's own user cannot reach a home folder.
  (cd "$work/src" && apt-get "${sandbox[@]}" source -qq "$1/bookworm" >/dev/null) || return 1
  find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1
}

# build SOURCE-PACKAGE CMAKE-OPTION...: configure, build and install one library, static, for
# the browser, into the prefix, finding the libraries built before it there and nowhere else.
build() {
  local package=$1
  shift
  echo "web setup: building $package"
  local src
  src=$(fetch "$package") || { echo "web setup: cannot fetch the source of $package" >&2; exit 1; }
  [[ -n $src ]] || { echo "web setup: no source folder of $package in $work/src" >&2; exit 1; }
  cmake -S "$src" -B "$work/build/$package" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="$size_flags" -DCMAKE_CXX_FLAGS_RELEASE="$size_flags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$package.log" 2>&1 ||
    { tail -n 30 "$work/$package.log"; exit 1; }
  cmake --build "$work/build/$package" -j"$jobs" >>"$work/$package.log" 2>&1 ||
    { tail -n 30 "$work/$package.log"; exit 1; }
  cmake --install "$work/build/$package" >>"$work/$package.log" 2>&1 ||
    { tail -n 30 "$work/$package.log"; exit 1; }
}

sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
# The game uses neither joysticks nor haptics, sensors or the battery state, nor the video
# drivers that draw where nobody sees or the audio driver that writes to a file (the silent
# audio driver stays: sounds are decoded on it where there is no device). SDL's lean build
# leaves out the software renderer, the specialised blitters, YUV and RLE: the page draws with
# WebGL (it refuses to start without it) and the generic blitter converts what little needs it.
# SDL's own character-set conversion, not the C library's iconv (whose tables were 28 % of the
# program): the one conversion the game's libraries make is SDL_mixer's of MP3 tag strings from
# Latin-1 and UCS-2 to UTF-8, which SDL's own covers.
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF \
  -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_SYSTEM_ICONV=OFF \
  -DSDL_OFFSCREEN=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_DISKAUDIO=OFF -DCMAKE_C_FLAGS=-DSDL_LEAN_AND_MEAN=1
# libwebp for SDL2_image: the browser's pack has every picture in WebP (platform/web), so WebP is
# the one format the image library reads there. No threads: the page runs on one.
build libwebp -DWEBP_ENABLE_SIMD=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF
build libsdl2-image "${sdl[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=ON -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
# FreeType with the modules that TrueType and OpenType (CFF) fonts need and no others: the
# module list is its configuration header, which the linker follows. The game draws its text
# anti-aliased (the smooth renderer; the monochrome one draws for nobody) with each font's own
# hints: the TrueType fonts' instructions, the CFF fonts' hints (the PostScript hinter module,
# which the CFF driver's hinted outlines need), so the automatic hinter never runs on them.
mkdir -p "$work/freetype-config"
cat >"$work/freetype-config/orvikit_ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
# Without what only other kinds of font files use: Mac resource forks, compressed and WOFF fonts,
# variable fonts, colour layers, SVG and bitmap glyphs, BDF properties, incremental loading, and
# the table of glyph names to Unicode that only fonts without a Unicode character map need (every
# font of the pack and the built-in one has one). The pack's fonts (TrueType and CFF outlines)
# load and draw exactly as before.
cat >"$work/freetype-config/orvikit_ftoption.h" <<'OPTIONS'
#include <freetype/config/ftoption.h>
#undef FT_CONFIG_OPTION_MAC_FONTS
#undef FT_CONFIG_OPTION_GUESSING_EMBEDDED_RFORK
#undef FT_CONFIG_OPTION_INCREMENTAL
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_SVG
#undef TT_CONFIG_OPTION_EMBEDDED_BITMAPS
#undef TT_CONFIG_OPTION_COLOR_LAYERS
#undef TT_CONFIG_OPTION_GX_VAR_SUPPORT
#undef TT_CONFIG_OPTION_BDF
#undef FT_CONFIG_OPTION_ADOBE_GLYPH_LIST
OPTIONS
build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON -DCMAKE_C_FLAGS="-I$work/freetype-config -DFT_CONFIG_MODULES_H='<orvikit_ftmodule.h>' \
  -DFT_CONFIG_OPTIONS_H='<orvikit_ftoption.h>'"
build libsdl2-ttf "${sdl[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
build libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_WAVE=OFF
build pugixml -DPUGIXML_BUILD_TESTS=OFF
