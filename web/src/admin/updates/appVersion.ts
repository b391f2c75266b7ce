// The version compiled into the page: the application's own, read from the build.

declare const __KORVEL_VERSION__: string;

export const APP_VERSION: string = __KORVEL_VERSION__;
