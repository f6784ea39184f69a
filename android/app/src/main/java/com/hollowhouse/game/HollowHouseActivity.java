package com.hollowhouse.game;

import android.os.Build;
import android.os.Bundle;
import android.view.DisplayCutout;
import android.view.View;
import android.view.WindowInsets;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, with the game's native library and the screen's
 * cut-out for the HUD to keep out of. SDL 2 has no query for the cut-out, so
 * the insets are kept here, on the UI thread, as the system reports them, and
 * the game's thread asks for them through JNI (safeInsets, called from
 * src/platform/render/gl/DisplayCutout.cpp) when the screen changes size or
 * side.
 */
public class HollowHouseActivity extends SDLActivity {
    private volatile int insetLeft, insetTop, insetRight, insetBottom;

    @Override
    protected String[] getLibraries() {
        // SDL2_ttf, SDL2_mixer, FreeType and the rest are linked into libmain.so.
        return new String[] {"SDL2", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        if (Build.VERSION.SDK_INT >= Build.VERSION_CODES.P) {
            View content = getWindow().getDecorView();
            content.setOnApplyWindowInsetsListener((view, insets) -> {
                DisplayCutout cutout = insets.getDisplayCutout();
                insetLeft = cutout != null ? cutout.getSafeInsetLeft() : 0;
                insetTop = cutout != null ? cutout.getSafeInsetTop() : 0;
                insetRight = cutout != null ? cutout.getSafeInsetRight() : 0;
                insetBottom = cutout != null ? cutout.getSafeInsetBottom() : 0;
                return view.onApplyWindowInsets(insets);
            });
        }
    }

    /** The pixels of the left, top, right and bottom edges the cut-out takes. */
    public int[] safeInsets() {
        return new int[] {insetLeft, insetTop, insetRight, insetBottom};
    }
}
