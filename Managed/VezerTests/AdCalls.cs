using VezerEngine;

namespace VezerTests
{
    // The ad classes as a script uses them, summarised in one line for the native test.
    public static class AdCalls
    {
        public static string UseBanner()
        {
            ADBannerView banner = new ADBannerView();
            banner.Show();
            banner.requiredSizeIdentifiers = new ADSizeIdentifier[] { ADSizeIdentifier.Landscape, (ADSizeIdentifier)9 };
            banner.currentSizeIdentifier = ADSizeIdentifier.Portrait;
            banner.position = new Vector2(3, 4);
            banner.autoPosition = ADPosition.Manual;
            Vector2 size = ADBannerView.GetSizeFromSizeIdentifier(ADSizeIdentifier.Landscape);
            ADError error = banner.error;
            return string.Format("{0} {1} {2} {3},{4} {5},{6} {7}", banner.visible, banner.requiredSizeIdentifiers.Length,
                                 banner.currentSizeIdentifier, banner.position.x, banner.position.y, size.x, size.y,
                                 error == null ? "none" : error.code + ":" + error.description + ":" + error.reason);
        }

        public static string UseInterstitial()
        {
            ADInterstitialAd ad = new ADInterstitialAd();
            return string.Format("{0} {1} {2} {3}", ad.loaded, ad.Present(), ad.visible, ad.error == null ? "none" : ad.error.description);
        }
    }
}
